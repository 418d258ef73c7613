// Interop driver around the standard .NET binary serializer, for the save file tests.
//   Interop.exe read FILE    deserialises FILE and prints the record
//   Interop.exe bench FILE N deserialises FILE from memory N times (after a warm-up) and prints
//                            the mean time per record in microseconds
//   Interop.exe write DIR    writes the sample records as DIR/NAME.dat, each with DIR/NAME.json:
//                            what the serializer reads back from that file
// Records are printed in the save tool's dump layout, so that the two can be compared as text.
extern alias Std;
extern alias Tools;
extern alias Reordered;

using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Interop {
    static readonly string[] GameMembers = {"coinCount", "score", "lives", "spells", "isFirstBoot", "loadCount",
                                            "vodromUnlocked", "RateNowNumber", "levelData", "playSound", "playMusic"};

    static string Level(object l) {
        if (l == null) return "null";
        Type t = l.GetType();
        return "{\"levelNumber\":" + t.GetField("levelNumber").GetValue(l) +
               ",\"isUnlocked\":" + Bool(t.GetField("isUnlocked").GetValue(l)) +
               ",\"starsAwarded\":" + t.GetField("starsAwarded").GetValue(l) + "}";
    }

    static string Bool(object b) { return (bool)b ? "true" : "false"; }

    static string Print(object g) {
        Type t = g.GetType();
        var sb = new StringBuilder("{\n");
        for (int i = 0; i < GameMembers.Length; ++i) {
            string name = GameMembers[i];
            object v = t.GetField(name).GetValue(g);
            sb.Append("  \"" + name + "\": ");
            if (name == "levelData") {
                var table = (Array)v;
                if (table == null) sb.Append("null");
                else if (table.Length == 0) sb.Append("[]");
                else {
                    sb.Append("[\n");
                    for (int k = 0; k < table.Length; ++k)
                        sb.Append("    " + Level(table.GetValue(k)) + (k + 1 < table.Length ? ",\n" : "\n"));
                    sb.Append("  ]");
                }
            } else if (v is bool) sb.Append(Bool(v));
            else sb.Append(v);
            sb.Append(i + 1 < GameMembers.Length ? ",\n" : "\n");
        }
        return sb.Append("}\n").ToString();
    }

    // Builds a record of the given classes by member name, so that one filler serves every library.
    class Maker {
        public Type Game, LevelType;
        public Maker(Type game, Type level) { Game = game; LevelType = level; }

        public object Level(int number, bool unlocked, int stars) {
            object l = Activator.CreateInstance(LevelType);
            LevelType.GetField("levelNumber").SetValue(l, number);
            LevelType.GetField("isUnlocked").SetValue(l, unlocked);
            LevelType.GetField("starsAwarded").SetValue(l, stars);
            return l;
        }
        public Array Table(int length) { return Array.CreateInstance(LevelType, length); }

        public object Record(Random r, Array table) {
            object g = Activator.CreateInstance(Game);
            foreach (string m in GameMembers) {
                FieldInfo f = Game.GetField(m);
                if (m == "levelData") f.SetValue(g, table);
                else if (f.FieldType == typeof(bool)) f.SetValue(g, r.Next(2) == 1);
                else f.SetValue(g, Int(r));
            }
            return g;
        }

        // A table of `length` slots, each filled with the given chance.
        public Array RandomTable(Random r, int length, double filled) {
            Array t = Table(length);
            for (int i = 0; i < length; ++i)
                if (r.NextDouble() < filled) t.SetValue(Level(i, r.Next(2) == 1, r.Next(4)), i);
            return t;
        }
    }

    static int Int(Random r) {
        switch (r.Next(5)) {
        case 0: return int.MinValue;
        case 1: return int.MaxValue;
        case 2: return r.Next(-5, 5);
        default: return r.Next(int.MinValue, int.MaxValue);
        }
    }

    static void Write(string dir, string name, object record, FormatterTypeStyle style) {
        string path = Path.Combine(dir, name + ".dat");
        var bf = new BinaryFormatter();
        bf.TypeFormat = style;
        using (var f = File.Create(path)) bf.Serialize(f, record);
        File.WriteAllText(Path.Combine(dir, name + ".json"), Print(Read(path)));
    }

    static object Read(string path) {
        using (var f = File.OpenRead(path)) return new BinaryFormatter().Deserialize(f);
    }

    static void WriteSamples(string dir) {
        Directory.CreateDirectory(dir);
        var std = new Maker(typeof(Std::GameData), typeof(Std::LevelData));
        var tools = new Maker(typeof(Tools::GameData), typeof(Tools::LevelData));
        var reordered = new Maker(typeof(Reordered::GameData), typeof(Reordered::LevelData));
        var r = new Random(20240611);
        const FormatterTypeStyle full = FormatterTypeStyle.TypesAlways;

        // Names starting "std-" use the game's own library and default settings: the game's
        // writer must produce these byte for byte.
        Array shipped = std.Table(100);
        for (int i = 0; i < 100; ++i) shipped.SetValue(std.Level(i, i == 1, 0), i);
        Write(dir, "std-shipped", std.Record(r, shipped), full);
        for (int k = 1; k <= 6; ++k)
            Write(dir, "std-random-" + k, std.Record(r, std.RandomTable(r, r.Next(0, 300), r.NextDouble())), full);
        Write(dir, "std-no-table", std.Record(r, null), full);
        Write(dir, "std-empty-table", std.Record(r, std.Table(0)), full);
        Write(dir, "std-all-null", std.Record(r, std.Table(10)), full);
        Array runs = std.Table(0);
        var filled = new List<object>();
        int at = 0;
        foreach (int run in new[] {1, 2, 255, 256, 257, 1000, 3}) {
            filled.Add(std.Level(at, true, 3));
            at += 1 + run;
        }
        runs = std.Table(at);
        at = 0;
        foreach (int run in new[] {1, 2, 255, 256, 257, 1000, 3}) {
            runs.SetValue(filled[0], at);
            filled.RemoveAt(0);
            at += 1 + run;
        }
        Write(dir, "std-null-runs", std.Record(r, runs), full);
        Write(dir, "std-large", std.Record(r, std.RandomTable(r, 5000, 1.0)), full);

        Write(dir, "other-library", tools.Record(r, tools.RandomTable(r, 40, 0.8)), full);
        Write(dir, "reordered", reordered.Record(r, reordered.RandomTable(r, 40, 0.8)), full);

        Array shared = std.RandomTable(r, 30, 0.5);
        object one = std.Level(7, true, 2);
        foreach (int i in new[] {0, 3, 29}) shared.SetValue(one, i);
        shared.SetValue(shared.GetValue(3), 12);
        Write(dir, "shared-entries", std.Record(r, shared), full);

        Write(dir, "types-when-needed", std.Record(r, std.RandomTable(r, 60, 0.7)), FormatterTypeStyle.TypesWhenNeeded);
        Array mixed = reordered.RandomTable(r, 50, 0.3);
        object twice = reordered.Level(99, false, 1);
        mixed.SetValue(twice, 4);
        mixed.SetValue(twice, 40);
        Write(dir, "reordered-types-when-needed", reordered.Record(r, mixed), FormatterTypeStyle.TypesWhenNeeded);
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "read") {
                Console.Out.Write(Print(Read(args[1])));
                return 0;
            }
            if (args.Length == 3 && args[0] == "bench") {
                byte[] bytes = File.ReadAllBytes(args[1]);
                int n = int.Parse(args[2]);
                var bf = new BinaryFormatter();
                for (int i = 0; i < Math.Max(100, n / 10); ++i) bf.Deserialize(new MemoryStream(bytes));
                var watch = System.Diagnostics.Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) bf.Deserialize(new MemoryStream(bytes));
                watch.Stop();
                Console.Out.WriteLine((watch.Elapsed.TotalMilliseconds * 1000.0 / n).ToString("F1") + " us per decode of " + args[1]);
                return 0;
            }
            if (args.Length == 2 && args[0] == "write") {
                WriteSamples(args[1]);
                return 0;
            }
            Console.Error.WriteLine("usage: Interop.exe read FILE | write DIR | bench FILE N");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
