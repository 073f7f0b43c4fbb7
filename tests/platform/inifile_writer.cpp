// Writes the key K of section S of the INI file named by its argument over and over, with
// the values 1, 2, 3 and so on, until it is killed.

#include "platform/IniFile.h"

#include <QString>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    TIniFile ini(QString::fromLocal8Bit(argv[1]));
    for (std::int32_t value = 1;; ++value)
        ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), value);
}
