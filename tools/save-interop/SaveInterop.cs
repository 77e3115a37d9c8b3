// The progress records declared as the game's own C# code declares them, with the runtime's
// BinaryFormatter: writes sample trees, reads save files, dumps them as canonical JSON and
// times the formatter. Built as Assembly-CSharp so its library record matches the game's.
//
//   SaveInterop write fresh|played|large OUT.bin OUT.json
//   SaveInterop read IN.bin OUT.json          exit 3 when the file does not deserialize
//   SaveInterop bench ITERATIONS              microseconds per save and per load (medians)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace QXLocalization {
public enum LanguageCode { Undefined = 0, DE = 34, EN = 44, FR = 56 }
}

public class LeaderboardsManager {
  public enum LeaderboardScope { Friends = 0, Everyone = 1 }
}

namespace QXiOSKit {
public class Achievement {
  public string Identifier;
  public float PercentComplete;
}

[Serializable]
public class GameCenterDynamicData {
  private Dictionary<string, int> _nonSubmittedScores = new Dictionary<string, int>();
  private Dictionary<string, int> _submittedScores = new Dictionary<string, int>();
  private Achievement[] _lastLoadedAchievements;

  public void AddNonSubmittedScore(string id, int score) {
    int old;
    if (_nonSubmittedScores.TryGetValue(id, out old)) score = Math.Min(score, old);
    _nonSubmittedScores[id] = score;
  }
  public void AddSubmittedScoreAndRemoveFromNonSubmittedScores(string id, int score) {
    int old;
    if (_submittedScores.TryGetValue(id, out old)) score = Math.Min(score, old);
    int pending;
    if (_nonSubmittedScores.TryGetValue(id, out pending) && pending >= score) _nonSubmittedScores.Remove(id);
    _submittedScores[id] = score;
  }
}
}

[Serializable]
public class LevelDynamicData {
  private bool[] _objectives = new bool[4];
  private float _progress;
  private float _time;
  private bool _finished;
  public LevelDynamicData() {}
  public LevelDynamicData(bool finished, float progress, bool coins, bool crystals, bool noColorSwitch, bool extraStar, float time) {
    _finished = finished; _progress = progress; _time = time;
    _objectives[0] = coins; _objectives[1] = crystals; _objectives[2] = noColorSwitch; _objectives[3] = extraStar;
  }
}

[Serializable]
public class WorldDynamicData {
  private LevelDynamicData[] _levelsData;
  private LevelDynamicData[] _presentedLevelsData;
  private bool _unlockWasShown;
  static LevelDynamicData[] Grow(LevelDynamicData[] a, int levelNum) {
    return Program.CreateOrEnlargeArray(a, Math.Max(levelNum + 1, 20));
  }
  public void SetLevelData(int n, LevelDynamicData d) { _levelsData = Grow(_levelsData, n); _levelsData[n] = d; }
  public void SetPresentedLevelData(int n, LevelDynamicData d) { _presentedLevelsData = Grow(_presentedLevelsData, n); _presentedLevelsData[n] = d; }
  public void MarkUnlockWasShown() { _unlockWasShown = true; }
}

[Serializable]
public class PlayerDynamicData {
  [Serializable]
  public struct LocalSettingsData {
    public LeaderboardsManager.LeaderboardScope LevelSelelectionLeaderboardScope;
    public float MusicVolume;
    public float SoundVolume;
    public bool FlipControls;
    public LocalSettingsData(float musicVolume, float soundVolume) {
      LevelSelelectionLeaderboardScope = LeaderboardsManager.LeaderboardScope.Everyone;
      MusicVolume = musicVolume; SoundVolume = soundVolume; FlipControls = false;
    }
  }
  private WorldDynamicData[] _worlds;
  private int _lastPlayedLevelNum;
  private int _lastPlayedWorldNum;
  private bool _speedUpPickupsHintWasShown;
  private bool _lateColorSwitchHintWasShown;
  private bool _firstGameStart = true;
  public LocalSettingsData LocalSettings = new LocalSettingsData(0.5f, 0.5f);

  public WorldDynamicData WorldData(int n) {
    _worlds = Program.CreateOrEnlargeArray(_worlds, n + 1);
    if (_worlds[n] == null) _worlds[n] = new WorldDynamicData();
    return _worlds[n];
  }
  public void SetLastPlayedLevel(int w, int l) { _lastPlayedWorldNum = w; _lastPlayedLevelNum = l; }
  public void SetHints() { _speedUpPickupsHintWasShown = true; _lateColorSwitchHintWasShown = true; }
  public bool FirstGameStart { set { _firstGameStart = value; } }
}

[Serializable]
public class GameDynamicData {
  private PlayerDynamicData[] _players;
  private int _currentPlayerNum;
  private QXLocalization.LanguageCode _languageCode;
  private bool _userLanguageUsed;
  private QXiOSKit.GameCenterDynamicData _gameCenterDynamicData;
  public QXLocalization.LanguageCode LanguageCode { get; set; }

  public PlayerDynamicData PlayerData(int n) {
    _players = Program.CreateOrEnlargeArray(_players, n + 1);
    if (_players[n] == null) _players[n] = new PlayerDynamicData();
    return _players[n];
  }
  public PlayerDynamicData CurrentPlayerData { get { return PlayerData(_currentPlayerNum); } }
  public bool UserLanguageUsed { set { _userLanguageUsed = value; } }
  public QXiOSKit.GameCenterDynamicData GameCenterDynamicData {
    get { if (_gameCenterDynamicData == null) _gameCenterDynamicData = new QXiOSKit.GameCenterDynamicData(); return _gameCenterDynamicData; }
  }
}

public static class Program {
  public static T[] CreateOrEnlargeArray<T>(T[] array, int minimumCapacity) {
    if (array == null) return new T[minimumCapacity + 1];
    if (array.Length > minimumCapacity) return array;
    T[] grown = new T[minimumCapacity + 1];
    Array.Copy(array, grown, array.Length);
    return grown;
  }

  static GameDynamicData Fresh() {
    GameDynamicData game = new GameDynamicData();
    PlayerDynamicData player = game.CurrentPlayerData;
    return game;
  }

  static GameDynamicData Played() {
    GameDynamicData game = new GameDynamicData();
    game.LanguageCode = QXLocalization.LanguageCode.FR;
    game.UserLanguageUsed = true;
    PlayerDynamicData player = game.CurrentPlayerData;
    player.FirstGameStart = false;
    player.SetLastPlayedLevel(1, 2);
    player.SetHints();
    player.LocalSettings.MusicVolume = 0.4f;
    player.LocalSettings.SoundVolume = 0.1f;
    player.LocalSettings.FlipControls = true;
    player.LocalSettings.LevelSelelectionLeaderboardScope = LeaderboardsManager.LeaderboardScope.Friends;
    WorldDynamicData world0 = player.WorldData(0);
    LevelDynamicData first = new LevelDynamicData(true, 1f, true, true, false, false, 31.5f);
    world0.SetLevelData(0, first);
    world0.SetPresentedLevelData(0, first);  // the same object in both arrays
    world0.SetLevelData(1, new LevelDynamicData(true, 1f, true, false, false, true, 47.123f));
    world0.SetLevelData(2, new LevelDynamicData(false, 0.37f, false, false, false, false, 0f));
    world0.SetPresentedLevelData(1, new LevelDynamicData(false, 0.2f, false, false, false, false, 0f));
    world0.MarkUnlockWasShown();
    WorldDynamicData world1 = player.WorldData(1);
    world1.SetLevelData(0, new LevelDynamicData());
    QXiOSKit.GameCenterDynamicData scores = game.GameCenterDynamicData;
    scores.AddNonSubmittedScore("101", 31500);
    scores.AddNonSubmittedScore("102", 47123);
    scores.AddNonSubmittedScore("103", 60000);
    scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores("102", 47123);
    scores.AddNonSubmittedScore("ü-104", 1);
    scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores("101", 32000);  // one key object in both
    return game;
  }

  static GameDynamicData Large() {
    GameDynamicData game = new GameDynamicData();
    game.LanguageCode = QXLocalization.LanguageCode.EN;
    PlayerDynamicData player = game.CurrentPlayerData;
    for (int w = 0; w < 4; ++w) {
      WorldDynamicData world = player.WorldData(w);
      for (int l = 0; l < 25; ++l) {
        int k = w * 25 + l;
        world.SetLevelData(l, new LevelDynamicData(k % 3 != 0, (k % 3 != 0) ? 1f : k / 100f, k % 2 == 0, k % 5 != 0, k % 7 == 0, k % 4 == 0, 20f + k * 0.37f));
        world.SetPresentedLevelData(l, new LevelDynamicData(k % 6 != 0, k / 99f, k % 2 == 0, false, false, false, 21f + k * 0.41f));
      }
      world.MarkUnlockWasShown();
    }
    QXiOSKit.GameCenterDynamicData scores = game.GameCenterDynamicData;
    for (int i = 0; i < 60; ++i) scores.AddNonSubmittedScore((1000 + i).ToString(CultureInfo.InvariantCulture), 20000 + 370 * i);
    for (int i = 0; i < 5; ++i) scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores((2000 + i).ToString(CultureInfo.InvariantCulture), 30000 + i);
    return game;
  }

  // Canonical JSON: members in stream order, enumerations as numbers, dictionaries as objects.
  static void Dump(object value, Type declared, StringBuilder sb) {
    if (value == null) { sb.Append("null"); return; }
    Type type = value.GetType();
    if (type.IsEnum) { sb.Append(Convert.ToInt32(value).ToString(CultureInfo.InvariantCulture)); return; }
    if (type == typeof(bool)) { sb.Append((bool)value ? "true" : "false"); return; }
    if (type == typeof(int)) { sb.Append(((int)value).ToString(CultureInfo.InvariantCulture)); return; }
    if (type == typeof(float)) {
      double number = (float)value;
      // "R" drops the sign of a negative zero; the value is kept exactly otherwise.
      if (number == 0 && BitConverter.DoubleToInt64Bits(number) < 0) sb.Append("-0.0");
      else sb.Append(number.ToString("R", CultureInfo.InvariantCulture));
      return;
    }
    if (type == typeof(string)) { DumpString((string)value, sb); return; }
    if (value is Dictionary<string, int>) {
      sb.Append('{');
      bool first = true;
      foreach (KeyValuePair<string, int> pair in (Dictionary<string, int>)value) {
        if (!first) sb.Append(',');
        first = false;
        DumpString(pair.Key, sb);
        sb.Append(':').Append(pair.Value.ToString(CultureInfo.InvariantCulture));
      }
      sb.Append('}');
      return;
    }
    if (type.IsArray) {
      sb.Append('[');
      Array array = (Array)value;
      for (int i = 0; i < array.Length; ++i) {
        if (i > 0) sb.Append(',');
        Dump(array.GetValue(i), type.GetElementType(), sb);
      }
      sb.Append(']');
      return;
    }
    sb.Append('{');
    MemberInfo[] members = FormatterServices.GetSerializableMembers(type);
    for (int i = 0; i < members.Length; ++i) {
      FieldInfo field = (FieldInfo)members[i];
      if (i > 0) sb.Append(',');
      DumpString(field.Name, sb);
      sb.Append(':');
      Dump(field.GetValue(value), field.FieldType, sb);
    }
    sb.Append('}');
  }

  static void DumpString(string s, StringBuilder sb) {
    sb.Append('"');
    foreach (char c in s) {
      if (c == '"' || c == '\\') sb.Append('\\').Append(c);
      else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
      else sb.Append(c);
    }
    sb.Append('"');
  }

  static void WriteJson(GameDynamicData game, string path) {
    StringBuilder sb = new StringBuilder();
    Dump(game, typeof(GameDynamicData), sb);
    File.WriteAllText(path, sb.ToString(), new UTF8Encoding(false));
  }

  static byte[] Save(GameDynamicData game) {
    MemoryStream stream = new MemoryStream();
    new BinaryFormatter().Serialize(stream, game);
    return stream.ToArray();
  }

  static GameDynamicData Load(byte[] bytes) {
    return (GameDynamicData)new BinaryFormatter().Deserialize(new MemoryStream(bytes));
  }

  static double Median(List<double> values) {
    values.Sort();
    return values[values.Count / 2];
  }

  public static int Main(string[] args) {
    try {
      if (args.Length == 4 && args[0] == "write") {
        GameDynamicData game = args[1] == "fresh" ? Fresh() : args[1] == "played" ? Played() : args[1] == "large" ? Large() : null;
        if (game == null) { Console.Error.WriteLine("unknown tree " + args[1]); return 2; }
        File.WriteAllBytes(args[2], Save(game));
        WriteJson(game, args[3]);
        return 0;
      }
      if (args.Length == 3 && args[0] == "read") {
        GameDynamicData game;
        try {
          game = Load(File.ReadAllBytes(args[1]));
        } catch (Exception e) {
          Console.Error.WriteLine("unreadable: " + e.GetType().Name + ": " + e.Message);
          return 3;
        }
        WriteJson(game, args[2]);
        return 0;
      }
      if (args.Length == 2 && args[0] == "bench") {
        int iterations = int.Parse(args[1], CultureInfo.InvariantCulture);
        GameDynamicData game = Large();
        byte[] bytes = Save(game);
        for (int i = 0; i < 20; ++i) Load(Save(game));  // warm up the JIT
        List<double> saves = new List<double>(), loads = new List<double>();
        Stopwatch watch = new Stopwatch();
        for (int i = 0; i < iterations; ++i) {
          watch.Restart(); Save(game); watch.Stop(); saves.Add(watch.Elapsed.TotalMilliseconds * 1000.0);
          watch.Restart(); Load(bytes); watch.Stop(); loads.Add(watch.Elapsed.TotalMilliseconds * 1000.0);
        }
        Console.WriteLine("save_us " + Median(saves).ToString("R", CultureInfo.InvariantCulture));
        Console.WriteLine("load_us " + Median(loads).ToString("R", CultureInfo.InvariantCulture));
        Console.WriteLine("bytes " + bytes.Length.ToString(CultureInfo.InvariantCulture));
        return 0;
      }
      Console.Error.WriteLine("usage: SaveInterop write fresh|played|large OUT.bin OUT.json | read IN.bin OUT.json | bench N");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
  }
}
