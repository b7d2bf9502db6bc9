#pragma once

#include "platform/Prompt.h"

#include <QStringList>

#include <optional>
#include <utility>

// Answers a benchmark's boxes without a user: the next open dialog takes `file` (once), questions and save dialogs are
// cancelled, and every message is kept, since any message means the run went wrong.
class BenchPrompt : public Prompt::Backend
{
public:
    std::optional<QString> file;
    QStringList messages;

    void message(const QString& text) override
    {
        messages << text;
    }
    Prompt::Button question(const QString&, const QString&, const QString&, bool, const QString&) override
    {
        return Prompt::Button::Cancel;
    }
    std::optional<QString> saveFileName(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const QString&) override
    {
        return std::exchange(file, std::nullopt);
    }
};
