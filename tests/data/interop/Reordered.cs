// The same two classes with their fields declared in another order, in a library of another
// name: the standard serializer then writes the members in this order.
using System;
using System.Reflection;

[assembly: AssemblyVersion("3.1.0.0")]

[Serializable]
public class LevelData {
    public int starsAwarded;
    public int levelNumber;
    public bool isUnlocked;
}

[Serializable]
public class GameData {
    public bool playMusic;
    public LevelData[] levelData;
    public int score;
    public bool isFirstBoot;
    public int coinCount;
    public int RateNowNumber;
    public bool playSound;
    public int spells;
    public bool vodromUnlocked;
    public int loadCount;
    public int lives;
}
