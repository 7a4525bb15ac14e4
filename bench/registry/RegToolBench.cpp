// runvale-reg over large registry editor files, against the store's floor:
// the sqlite3 shell inserting the same rows in one transaction, and
// selecting them, in the same run on the same disk.
//   one key   a key with 200,000 values
//   keys      50,000 keys with one value each
// For each: import (into a new store), query /s, export; the goal is each
// within 3x of sqlite3's insert (import) or select (query, export).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
struct Shape
{
    const char* name;
    int keys;
    int valuesPerKey;
};

std::string ValueName(int i)
{
    return "Value" + std::to_string(i);
}

std::string KeyPath(const Shape& shape, int k)
{
    return shape.keys == 1 ? "Software\\Bench" : "Software\\Bench\\Key" + std::to_string(k);
}

void WriteRegFile(const Shape& shape, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "Windows Registry Editor Version 5.00\r\n\r\n";
    for (int k = 0; k < shape.keys; ++k)
    {
        out << "[HKEY_CURRENT_USER\\" << KeyPath(shape, k) << "]\r\n";
        for (int v = 0; v < shape.valuesPerKey; ++v)
            out << "\"" << ValueName(v) << "\"=\"text of value " << v << "\"\r\n";
        out << "\r\n";
    }
}

// The same rows as the store keeps them, in one transaction.
void WriteSqlFile(const Shape& shape, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\n"
           "CREATE TABLE keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL, name TEXT NOT NULL,"
           " folded TEXT NOT NULL, readonly INTEGER NOT NULL DEFAULT 0, UNIQUE(parent, folded));\n"
           "CREATE TABLE vals(key INTEGER NOT NULL, name TEXT NOT NULL, folded TEXT NOT NULL, type INTEGER NOT NULL,"
           " data BLOB NOT NULL, PRIMARY KEY(key, folded)) WITHOUT ROWID;\nBEGIN;\n";
    for (int k = 0; k < shape.keys; ++k)
    {
        out << "INSERT INTO keys(id, parent, name, folded) VALUES(" << k + 10 << ", 2, 'Key" << k << "', 'key" << k
            << "');\n";
        for (int v = 0; v < shape.valuesPerKey; ++v)
            out << "INSERT INTO vals VALUES(" << k + 10 << ", '" << ValueName(v) << "', 'value" << v
                << "', 1, CAST('text of value " << v << "' AS BLOB));\n";
    }
    out << "COMMIT;\n";
}

double Seconds(const std::string& command)
{
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", command.c_str());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Row(const char* what, double ours, double floor)
{
    std::printf("  %-8s runvale-reg %7.2f s   sqlite3 %6.2f s   %5.1fx %s\n", what, ours, floor, ours / floor,
                ours <= 3 * floor ? "" : "  (goal: 3x)");
}
}

int main()
{
    std::string dir = std::filesystem::temp_directory_path() / ("rvbench-reg-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string reg = RUNVALE_REG_EXE;
    for (const Shape& shape : {Shape{"one key with 200,000 values", 1, 200000}, Shape{"50,000 keys", 50000, 1}})
    {
        std::string store = dir + "/registry.db";
        std::string floorDb = dir + "/floor.db";
        std::filesystem::remove(store);
        std::filesystem::remove(floorDb);
        WriteRegFile(shape, dir + "/in.reg");
        WriteSqlFile(shape, dir + "/in.sql");
        std::string env = "RUNVALE_REGISTRY='" + store + "' ";
        std::printf("%s\n", shape.name);
        double insert = Seconds("sqlite3 '" + floorDb + "' < '" + dir + "/in.sql' > /dev/null");
        double select = Seconds("sqlite3 '" + floorDb + "' 'SELECT keys.name, vals.name, vals.type, vals.data FROM keys"
                                " JOIN vals ON vals.key = keys.id ORDER BY keys.folded, vals.folded' > /dev/null");
        Row("import", Seconds(env + reg + " import '" + dir + "/in.reg' > /dev/null"), insert);
        Row("query", Seconds(env + reg + " query 'HKCU\\Software\\Bench' /s > /dev/null"), select);
        Row("export", Seconds(env + reg + " export 'HKCU\\Software\\Bench' '" + dir + "/out.reg' /y > /dev/null"),
            select);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
