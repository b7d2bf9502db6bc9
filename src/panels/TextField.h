#pragma once

#include <QLineEdit>

#include <memory>

class QRegularExpressionValidator;

// A text field whose length limit and typing rule apply to typing only. QLineEdit::setMaxLength also cuts text set
// from code, and a stored value must load and save back whole, so the limit is enforced by a validator that only
// refuses user edits that make the text longer than both the limit and the text before the edit.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    // 0 means no limit.
    void setTypingLimit(int maxLength);
    int typingLimit() const
    {
        return m_limit;
    }
    // A regular expression that typed text must keep matching (a prefix of a match is accepted while typing).
    void setTypingPattern(const QString& pattern);

    // A hidden carrier such as Id: never shown by default, never focused, read-only for the user. Code still sets it.
    void setCarrier(bool carrier);
    bool isCarrier() const
    {
        return m_carrier;
    }

private:
    friend class TypingValidator;
    bool acceptsEdit(const QString& text) const;

    int m_limit = 0;
    bool m_carrier = false;
    // The text after the last accepted change; an edit is judged against it.
    QString m_accepted;
    std::unique_ptr<QRegularExpressionValidator> m_pattern;
};
