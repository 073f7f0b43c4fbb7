/*
 * Builds the write error's message with the path in native separators, and closes last-resort
 * texts with a full stop.
 */
#include "platform/Errors.h"

#include <QDir>

EWriteError::EWriteError(const QString &path)
    : Exception(QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path))
{
}

QString LastResortText(const QString &message)
{
    return message.endsWith(u'.') ? message : message + u'.';
}
