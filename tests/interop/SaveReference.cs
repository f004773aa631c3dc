// Reference writer and reader of the player record, using the .NET runtime's own
// BinaryFormatter. The interop tests build it with mcs and run it with mono:
//   mono QuarrySiegeSave.exe write SHAPE FILE   writes one record of the named shape
//   mono QuarrySiegeSave.exe read FILE          reads a record and prints its members
//   mono QuarrySiegeSave.exe bench N            times encode and decode of a new record
// The assembly must be named QuarrySiegeSave: the game's writer registers its classes
// under that library name, so both sides produce identical bytes.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class UnlimitInt {
    public float number;
    public int shortScaleIndex;
    public UnlimitInt(float n, int i) { number = n; shortScaleIndex = i; }
}

[Serializable]
public class UserData {
    public int gold;
    public UnlimitInt unlimitGold;
    public int gem;
    public int gear;
    public int currentStage;
    public int[] upgradeLevel;
    public bool[] isTankUnlocked;
    public int selectedTankIndex;
    public int firstSubTankIndex;
    public int secondSubTankIndex;
    public bool isFirstSlotUnlock;
    public bool isSecondSlotUnlock;
    public float remainDoubleTime;
    public float remainTripleTime;
    public int adViewCount;
    public int adCycleIndex;
    public int specialModeClearCount;
    public int stageRewardCycleIndex;
    public int specialModeRewardCycleIndex;
    public bool[] isAdViewRewardGet;
    public bool[] isStageRewardGet;
    public bool[] isSpecialModeRewardGet;
    public bool[] isBPAdViewRewardGet;
    public bool[] isBPStageRewardGet;
    public bool[] isBPSpecialModeRewardGet;
    public int firstGameOverStageIndex;
    public List<int> talentLevelList;
    public int rouletteCount;
    public int rouletteCountWithGem;
    public int techUpgradedGearLevel;
    public int techUpgradedGemLevel;
}

// The record as older versions stored it: gold as a plain int, no claim arrays, no talents.
[Serializable]
public class LegacyUserData {
    public int gold;
    public int gem;
    public int gear;
    public int currentStage;
    public int[] upgradeLevel;
    public bool[] isTankUnlocked;
    public int selectedTankIndex;
    public int firstSubTankIndex;
    public int secondSubTankIndex;
    public bool isFirstSlotUnlock;
    public bool isSecondSlotUnlock;
    public float remainDoubleTime;
    public float remainTripleTime;
    public int adViewCount;
    public int adCycleIndex;
    public int specialModeClearCount;
    public int stageRewardCycleIndex;
    public int specialModeRewardCycleIndex;
    public int firstGameOverStageIndex;
    public int rouletteCount;
    public int rouletteCountWithGem;
    public int techUpgradedGearLevel;
    public int techUpgradedGemLevel;
}

// A possible later shape: a second gold amount (the second UnlimitInt is written by id)
// and a member this version does not know.
[Serializable]
public class FutureUserData {
    public int gold;
    public UnlimitInt unlimitGold;
    public int gem;
    public UnlimitInt bonusGold;
    public string nickname;
    public int currentStage;
}

sealed class RenameBinder : SerializationBinder {
    public override void BindToName(Type t, out string assemblyName, out string typeName) {
        assemblyName = null;
        typeName = (t == typeof(LegacyUserData) || t == typeof(FutureUserData)) ? "UserData" : null;
    }
    public override Type BindToType(string assemblyName, string typeName) { return null; }
}

static class Program {
    static UserData NewRecord() {
        var d = new UserData();
        d.gold = 100;
        d.unlimitGold = new UnlimitInt(100f, 0);
        d.gem = 100;
        d.gear = 10;
        d.currentStage = 3;
        d.upgradeLevel = new int[] { 1, 1, 1 };
        d.isTankUnlocked = new bool[13];
        d.isTankUnlocked[0] = d.isTankUnlocked[8] = d.isTankUnlocked[11] = d.isTankUnlocked[12] = true;
        d.firstSubTankIndex = -1;
        d.secondSubTankIndex = -1;
        d.isAdViewRewardGet = new bool[5];
        d.isStageRewardGet = new bool[5];
        d.isSpecialModeRewardGet = new bool[5];
        d.isBPAdViewRewardGet = new bool[5];
        d.isBPStageRewardGet = new bool[5];
        d.isBPSpecialModeRewardGet = new bool[5];
        d.talentLevelList = new List<int>();
        for (int i = 0; i < 12; ++i) d.talentLevelList.Add(0);
        return d;
    }

    static object Shape(string name) {
        switch (name) {
            case "new": return NewRecord();
            case "values": {
                var d = NewRecord();
                d.gold = 0; d.unlimitGold = new UnlimitInt(123.4f, 3); d.gem = 7777; d.gear = 42; d.currentStage = 57;
                d.upgradeLevel = new int[] { 310, 288, 95 };
                for (int i = 0; i < 13; ++i) d.isTankUnlocked[i] = i % 3 != 1;
                d.selectedTankIndex = 6; d.firstSubTankIndex = 2; d.secondSubTankIndex = 12;
                d.isFirstSlotUnlock = true; d.isSecondSlotUnlock = true;
                d.remainDoubleTime = 1799.5f; d.remainTripleTime = 0.1f;
                d.adViewCount = 133; d.adCycleIndex = 2; d.specialModeClearCount = 31;
                d.stageRewardCycleIndex = 2; d.specialModeRewardCycleIndex = 1;
                d.isAdViewRewardGet[1] = true; d.isStageRewardGet[4] = true; d.isSpecialModeRewardGet[0] = true;
                d.isBPAdViewRewardGet[2] = true; d.isBPStageRewardGet[3] = true; d.isBPSpecialModeRewardGet[4] = true;
                d.firstGameOverStageIndex = 4;
                int[] talents = { 3, 1, 4, 1, 5, 0, 2, 5, 2, 1, 3, 1 };
                for (int i = 0; i < 12; ++i) d.talentLevelList[i] = talents[i];
                d.rouletteCount = 19; d.rouletteCountWithGem = 5; d.techUpgradedGearLevel = 18; d.techUpgradedGemLevel = 4;
                return d;
            }
            case "null_lists": {
                var d = NewRecord();
                d.upgradeLevel = null; d.isStageRewardGet = null; d.talentLevelList = null;
                return d;
            }
            case "tanks10": {
                var d = NewRecord();
                d.isTankUnlocked = new bool[10];
                d.isTankUnlocked[0] = d.isTankUnlocked[4] = true;
                return d;
            }
            case "list_capacity": {
                var d = NewRecord();
                d.talentLevelList = new List<int>(40);
                for (int i = 0; i < 12; ++i) d.talentLevelList.Add(i);
                d.talentLevelList.RemoveAt(11);
                d.talentLevelList.Add(99);
                return d;
            }
            case "legacy_gold":
            case "legacy_overflow": {
                var d = new LegacyUserData();
                d.gold = name == "legacy_gold" ? 5000 : -1;
                d.gem = 50; d.gear = 3; d.currentStage = 7;
                d.upgradeLevel = new int[] { 4, 5, 6 };
                d.isTankUnlocked = new bool[10];
                d.isTankUnlocked[0] = true;
                d.firstSubTankIndex = 3; d.secondSubTankIndex = 5;
                return d;
            }
            case "future": {
                var d = new FutureUserData();
                d.gold = 1; d.unlimitGold = new UnlimitInt(2.5f, 2); d.gem = 9; d.bonusGold = new UnlimitInt(7f, 1);
                d.nickname = "tank"; d.currentStage = 12;
                return d;
            }
        }
        throw new ArgumentException("unknown shape " + name);
    }

    static string Bits(float f) { return "0x" + BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }
    static string Bools(bool[] a) {
        if (a == null) return "null";
        var s = new StringBuilder();
        for (int i = 0; i < a.Length; ++i) s.Append(i > 0 ? "," : "").Append(a[i] ? "true" : "false");
        return s.ToString();
    }
    static string Ints(IList<int> a) {
        if (a == null) return "null";
        var s = new StringBuilder();
        for (int i = 0; i < a.Count; ++i) s.Append(i > 0 ? "," : "").Append(a[i]);
        return s.ToString();
    }

    // One line per member; floats as their bit pattern so both sides compare exactly.
    static void Print(UserData d) {
        var o = Console.Out;
        o.WriteLine("gold=" + d.gold);
        o.WriteLine("unlimitGold=" + (d.unlimitGold == null ? "null" : Bits(d.unlimitGold.number) + "," + d.unlimitGold.shortScaleIndex));
        o.WriteLine("gem=" + d.gem);
        o.WriteLine("gear=" + d.gear);
        o.WriteLine("currentStage=" + d.currentStage);
        o.WriteLine("upgradeLevel=" + Ints(d.upgradeLevel));
        o.WriteLine("isTankUnlocked=" + Bools(d.isTankUnlocked));
        o.WriteLine("selectedTankIndex=" + d.selectedTankIndex);
        o.WriteLine("firstSubTankIndex=" + d.firstSubTankIndex);
        o.WriteLine("secondSubTankIndex=" + d.secondSubTankIndex);
        o.WriteLine("isFirstSlotUnlock=" + (d.isFirstSlotUnlock ? "true" : "false"));
        o.WriteLine("isSecondSlotUnlock=" + (d.isSecondSlotUnlock ? "true" : "false"));
        o.WriteLine("remainDoubleTime=" + Bits(d.remainDoubleTime));
        o.WriteLine("remainTripleTime=" + Bits(d.remainTripleTime));
        o.WriteLine("adViewCount=" + d.adViewCount);
        o.WriteLine("adCycleIndex=" + d.adCycleIndex);
        o.WriteLine("specialModeClearCount=" + d.specialModeClearCount);
        o.WriteLine("stageRewardCycleIndex=" + d.stageRewardCycleIndex);
        o.WriteLine("specialModeRewardCycleIndex=" + d.specialModeRewardCycleIndex);
        o.WriteLine("isAdViewRewardGet=" + Bools(d.isAdViewRewardGet));
        o.WriteLine("isStageRewardGet=" + Bools(d.isStageRewardGet));
        o.WriteLine("isSpecialModeRewardGet=" + Bools(d.isSpecialModeRewardGet));
        o.WriteLine("isBPAdViewRewardGet=" + Bools(d.isBPAdViewRewardGet));
        o.WriteLine("isBPStageRewardGet=" + Bools(d.isBPStageRewardGet));
        o.WriteLine("isBPSpecialModeRewardGet=" + Bools(d.isBPSpecialModeRewardGet));
        o.WriteLine("firstGameOverStageIndex=" + d.firstGameOverStageIndex);
        o.WriteLine("talentLevelList=" + Ints(d.talentLevelList));
        o.WriteLine("rouletteCount=" + d.rouletteCount);
        o.WriteLine("rouletteCountWithGem=" + d.rouletteCountWithGem);
        o.WriteLine("techUpgradedGearLevel=" + d.techUpgradedGearLevel);
        o.WriteLine("techUpgradedGemLevel=" + d.techUpgradedGemLevel);
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 3 && args[0] == "write") {
                var f = new BinaryFormatter();
                f.Binder = new RenameBinder();
                using (var s = File.Create(args[2])) f.Serialize(s, Shape(args[1]));
                return 0;
            }
            if (args.Length == 2 && args[0] == "read") {
                var f = new BinaryFormatter();
                using (var s = File.OpenRead(args[1])) Print((UserData)f.Deserialize(s));
                return 0;
            }
            if (args.Length == 2 && args[0] == "bench") {
                int n = int.Parse(args[1]);
                var f = new BinaryFormatter();
                var record = NewRecord();
                var buffer = new MemoryStream();
                f.Serialize(buffer, record);
                byte[] bytes = buffer.ToArray();
                for (int i = 0; i < n / 10 + 1; ++i) { var m = new MemoryStream(); f.Serialize(m, record); f.Deserialize(new MemoryStream(bytes)); }
                var watch = Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) { var m = new MemoryStream(1500); f.Serialize(m, record); }
                double encodeNs = watch.Elapsed.TotalMilliseconds * 1e6 / n;
                watch.Restart();
                for (int i = 0; i < n; ++i) f.Deserialize(new MemoryStream(bytes));
                double decodeNs = watch.Elapsed.TotalMilliseconds * 1e6 / n;
                Console.WriteLine("encode_ns=" + encodeNs.ToString("F0", System.Globalization.CultureInfo.InvariantCulture));
                Console.WriteLine("decode_ns=" + decodeNs.ToString("F0", System.Globalization.CultureInfo.InvariantCulture));
                return 0;
            }
            Console.Error.WriteLine("usage: write SHAPE FILE | read FILE | bench N");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
