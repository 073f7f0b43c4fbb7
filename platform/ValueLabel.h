#pragma once

#include <QLabel>

// A label that shows a value, such as a result: screen readers meet it by its accessible name,
// the caption beside it, and read the value as its text, as they read an edit field's.
class TValueLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TValueLabel(QWidget *parent = nullptr);
};
