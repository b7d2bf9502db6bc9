#pragma once

#include <QPushButton>

// A button whose programmatic Press() runs its handler even while the button (or its panel) is disabled, as the
// program's own code needs; QAbstractButton::click() ignores disabled buttons. Handlers connect to Pressed.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(const QString& text = {}, QWidget* parent = nullptr);
    void Press();

signals:
    void Pressed();
};
