#pragma once

#include <QFrame>

// A bevel: a lowered box or line that groups controls by sight alone. Screen readers meet a
// line as a separator and a box as a border, with no name of their own, never with the title
// of the group box they lie in.
class TBevel : public QFrame
{
    Q_OBJECT

public:
    explicit TBevel(QWidget *parent = nullptr);
};
