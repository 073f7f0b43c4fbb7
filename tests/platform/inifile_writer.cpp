// Writes the key K of section S of the INI file named by its argument over and over, with
// the values 1, 2, 3 and so on, until it is killed; says "writing" once the first write is
// done, so that a kill is sure to find the writes under way, however slowly it started.

#include "platform/IniFile.h"

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    TIniFile ini(QString::fromLocal8Bit(argv[1]));
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), 1);
    std::puts("writing");
    std::fflush(stdout);
    for (std::int32_t value = 2;; ++value)
        ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), value);
}
