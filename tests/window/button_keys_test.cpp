// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include <QSignalSpy>

#include <array>
#include <ostream>
#include <string>

namespace {

struct KeyCase {
    int button; // 1 to 5: Button1 .. Button5
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

std::string caseName(const testing::TestParamInfo<KeyCase>& info);

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << caseName(testing::TestParamInfo<KeyCase>(c, 0));
}

class ButtonKeys : public WindowTest, public testing::WithParamInterface<KeyCase> {
protected:
    std::array<QPushButton*, 5> buttons() const
    {
        return {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5};
    }
};

TEST_P(ButtonKeys, PressTheFocusedButtonOnceAndKeepTheFocus)
{
    const KeyCase& c = GetParam();
    QPushButton* target = buttons()[c.button - 1];
    target->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), target);

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton* button : buttons())
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));

    QTest::keyClick(target, c.key, c.modifiers);

    for (std::size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), buttons()[i] == target ? 1 : 0) << "Button" << i + 1;
    EXPECT_EQ(QApplication::focusWidget(), target);
}

std::vector<KeyCase> allCases()
{
    std::vector<KeyCase> cases;
    for (int button = 1; button <= 5; ++button) {
        cases.push_back({button, Qt::Key_Return, Qt::NoModifier});
        cases.push_back({button, Qt::Key_Enter, Qt::KeypadModifier});
        cases.push_back({button, Qt::Key_Space, Qt::NoModifier});
    }
    return cases;
}

std::string caseName(const testing::TestParamInfo<KeyCase>& info)
{
    const char* key = info.param.key == Qt::Key_Return  ? "Return"
                      : info.param.key == Qt::Key_Enter ? "KeypadEnter"
                                                        : "Space";
    return "Button" + std::to_string(info.param.button) + "_" + key;
}

INSTANTIATE_TEST_SUITE_P(EachButton, ButtonKeys, testing::ValuesIn(allCases()), caseName);

} // namespace
