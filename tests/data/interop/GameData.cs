// The save record's two classes, as the standard serializer sees them: plain serialisable
// classes whose fields are the record's members in declaration order.
using System;

[Serializable]
public class LevelData {
    public int levelNumber;
    public bool isUnlocked;
    public int starsAwarded;
}

[Serializable]
public class GameData {
    public int coinCount;
    public int score;
    public int lives;
    public int spells;
    public bool isFirstBoot;
    public int loadCount;
    public bool vodromUnlocked;
    public int RateNowNumber;
    public LevelData[] levelData;
    public bool playSound;
    public bool playMusic;
}
