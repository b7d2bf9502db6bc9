#pragma once

#include <QStringList>

// The choices of a drop-down column of a DataView, in the order given, with the index of the chosen one (-1: none).
class OptionList
{
public:
    OptionList() = default;
    OptionList(int selectedIndex, QStringList options)
        : m_options(std::move(options))
        , m_selectedIndex(selectedIndex)
    {
    }

    const QStringList& Options() const
    {
        return m_options;
    }
    int SelectedIndex() const
    {
        return m_selectedIndex;
    }
    void SetSelectedIndex(int index)
    {
        m_selectedIndex = index;
    }
    // Exact, case-sensitive: a drop-down cell only ever holds one of its choices as written.
    bool contains(const QString& text) const
    {
        return m_options.contains(text);
    }

private:
    QStringList m_options;
    int m_selectedIndex = -1;
};
