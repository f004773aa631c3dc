// Reference number texts for the comparison test: reads one value per line from standard
// input ("f <float bits in hex>" or "i <int>") and prints the runtime's own formatting of it.
using System;
using System.Globalization;

static class NumberText {
    static void Main() {
        CultureInfo inv = CultureInfo.InvariantCulture;
        string line;
        while ((line = Console.In.ReadLine()) != null) {
            string[] parts = line.Split(' ');
            if (parts[0] == "f") {
                int bits = (int)Convert.ToUInt32(parts[1], 16);
                float v = BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
                Console.Out.Write(string.Format(inv, "{0:0.#}", v));
                Console.Out.Write('\t');
                Console.Out.Write(string.Format(inv, "{0:0.##}", v));
                Console.Out.Write('\t');
                Console.Out.Write(v.ToString(inv));
                Console.Out.Write('\t');
                Console.Out.Write(v.ToString("F1", inv));
                Console.Out.Write('\n');
            } else {
                int n = int.Parse(parts[1], inv);
                Console.Out.Write(string.Format(inv, "{0:00}", n));
                Console.Out.Write('\n');
            }
        }
    }
}
