#include "platform/Errors.h"

QString LastResortText(const QString &message)
{
    return message.endsWith(u'.') ? message : message + u'.';
}
