#include "platform/Prompt.h"

#include "support/VoviTest.h"

#include <memory>

namespace
{
using PromptTest = VoviTest;

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// Holders on two connections need not end in the order they began. Whichever ends first hands its messages to the
// other, which still holds; once both have ended, each message has reached the user once and a new one shows at once.
TEST_F(PromptTest, HeldMessagesReachTheUserOnceWhicheverHolderEndsFirst)
{
    for (const bool outerEndsFirst : {false, true}) {
        SCOPED_TRACE(outerEndsFirst ? "outer ends first" : "inner ends first");
        auto outer = std::make_unique<Prompt::HeldMessages>();
        Prompt::message(QStringLiteral("1 outer only"));
        auto inner = std::make_unique<Prompt::HeldMessages>();
        Prompt::message(QStringLiteral("2 both"));
        (outerEndsFirst ? outer : inner).reset();
        Prompt::message(QStringLiteral("3 one left"));
        EXPECT_EQ(prompt().takeMessages(), QStringList());

        (outerEndsFirst ? inner : outer).reset();
        EXPECT_EQ(sorted(prompt().takeMessages()), (QStringList {"1 outer only", "2 both", "3 one left"}));
        Prompt::message(QStringLiteral("4 none left"));
        EXPECT_EQ(prompt().takeMessages(), QStringList {"4 none left"});
    }
}
} // namespace
