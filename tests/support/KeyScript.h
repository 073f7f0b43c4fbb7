#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QTestEventList>

// A key sequence written as text, for test tables: characters are typed as they are, and a
// name in angle brackets presses a key without text: <BS>, <Del>, <Left>, <Right>, <Home>,
// <End>, <Esc>, <SelectAll>, <Copy>, <Cut>, <Paste>, and with Shift <S-Left>, <S-Right>,
// <S-Home>, <S-End>, <S-Ins>.
inline QTestEventList keyScript(const QString &script)
{
    static const QHash<QString, QKeyCombination> named = {
        { QStringLiteral("BS"), Qt::Key_Backspace },
        { QStringLiteral("Del"), Qt::Key_Delete },
        { QStringLiteral("Left"), Qt::Key_Left },
        { QStringLiteral("Right"), Qt::Key_Right },
        { QStringLiteral("Home"), Qt::Key_Home },
        { QStringLiteral("End"), Qt::Key_End },
        { QStringLiteral("Esc"), Qt::Key_Escape },
        { QStringLiteral("SelectAll"), Qt::ControlModifier | Qt::Key_A },
        { QStringLiteral("Copy"), Qt::ControlModifier | Qt::Key_C },
        { QStringLiteral("Cut"), Qt::ControlModifier | Qt::Key_X },
        { QStringLiteral("Paste"), Qt::ControlModifier | Qt::Key_V },
        { QStringLiteral("S-Left"), Qt::ShiftModifier | Qt::Key_Left },
        { QStringLiteral("S-Right"), Qt::ShiftModifier | Qt::Key_Right },
        { QStringLiteral("S-Home"), Qt::ShiftModifier | Qt::Key_Home },
        { QStringLiteral("S-End"), Qt::ShiftModifier | Qt::Key_End },
        { QStringLiteral("S-Ins"), Qt::ShiftModifier | Qt::Key_Insert },
    };
    QTestEventList events;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] != u'<') {
            events.addKeyClick(script[i].toLatin1());
            continue;
        }
        const qsizetype end = script.indexOf(u'>', i);
        const QString name = script.mid(i + 1, end - i - 1);
        Q_ASSERT(named.contains(name));
        events.addKeyClick(named[name].key(), named[name].keyboardModifiers());
        i = end;
    }
    return events;
}
