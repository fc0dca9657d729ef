// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window read pixel by pixel under a desktop's colour scheme: the face,
// the fields, the text, every kind of frame and the box, each colour checked
// against the scheme and each frame's contrast against the face by WCAG 2.1's
// formula.
#include "style/visible_frames.h"
#include "window_fixture.h"

#include <QColor>
#include <QImage>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

// The colours a scheme gives the roles the window shows.
struct SchemeColors {
    QColor window;
    QColor windowText;
    QColor base;
    QColor text;
    QColor highlight;
    QColor highlightedText;
    // How far, in levels of each channel, a pixel may lie from its colour:
    // none for a scheme's own colours.
    int tolerance = 0;
};

// Whether `shown` is `expected`, within `tolerance` levels of each channel.
inline testing::AssertionResult sameColor(const QColor& shown, const QColor& expected,
                                          int tolerance)
{
    const bool near = std::abs(shown.red() - expected.red()) <= tolerance &&
                      std::abs(shown.green() - expected.green()) <= tolerance &&
                      std::abs(shown.blue() - expected.blue()) <= tolerance;
    if (near)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << shown.name().toStdString() << " is not " << expected.name().toStdString();
}

// The least contrast text needs against its background (WCAG 2.1, 1.4.3), or
// the scheme's own where that is less.
inline double textContrastFor(const QColor& ink, const QColor& background)
{
    return std::min(4.5, contrastRatio(ink, background));
}

class SchemeWindowTest : public WindowTest {
protected:
    // The window's pixels as the screen shows them, after pending paints.
    QImage shown() const
    {
        QApplication::processEvents();
        form->repaint();
        QApplication::processEvents();
        return form->screen()
            ->grabWindow(form->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // A point of the window's bare face, between its controls.
    QPoint barePoint() const
    {
        for (int x = form->width() - 4; x > 0; --x) {
            if (!form->childAt(x, 118))
                return {x, 118};
        }
        ADD_FAILURE() << "no bare face at row 118";
        return {};
    }

    // Keyboard focus for `area` or a control inside it, reached with the Tab
    // key as a user reaches it (only then do the focus frames show); the
    // control that has it.
    QWidget* tabInto(const QWidget* area)
    {
        const auto inside = [area] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && (focus == area || area->isAncestorOf(focus));
        };
        for (int press = 0; press < 40 && !inside(); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(inside());
        return QApplication::focusWidget();
    }

    static QPoint at(const QWidget& widget, QPoint point)
    {
        return widget.mapTo(widget.window(), point);
    }

    // The strongest contrast against `background` of any pixel in `rect`.
    static double strongest(const QImage& image, const QRect& rect, const QColor& background,
                            QColor* ink = nullptr)
    {
        double best = 1;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (const double ratio = contrastRatio(pixel, background); ratio > best) {
                    best = ratio;
                    if (ink)
                        *ink = pixel;
                }
            }
        }
        return best;
    }

    // How a frame around `rect` (window coordinates) stands out from the
    // face: at the middle of each edge the strongest of the three pixels
    // from the edge inwards, and of the four edges the weakest.
    double frameContrast(const QImage& image, const QRect& rect, const QColor& face) const
    {
        const QPoint middle = rect.center();
        const QRect edges[] = {
            QRect(rect.left(), middle.y(), 3, 1), QRect(rect.right() - 2, middle.y(), 3, 1),
            QRect(middle.x(), rect.top(), 1, 3), QRect(middle.x(), rect.bottom() - 2, 1, 3)};
        double weakest = 21;
        for (const QRect& edge : edges)
            weakest = std::min(weakest, strongest(image, edge, face));
        return weakest;
    }

    static QRect inWindow(const QWidget& widget, const QRect& rect)
    {
        return QRect(at(widget, rect.topLeft()), rect.size());
    }

    static QRect frameOf(const QGroupBox& box)
    {
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.text = box.title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return inWindow(box, box.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxFrame, &box));
    }

    static QRect partOf(const QRadioButton& button, QStyle::SubElement part)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        return inWindow(button, button.style()->subElementRect(part, &option, &button));
    }

    static void log(const char* what, const QColor& color, double ratio = 0)
    {
        std::cout << "  " << what << ": " << color.name().toStdString();
        if (ratio > 0)
            std::cout << ", " << std::to_string(ratio).substr(0, 5) << ":1";
        std::cout << "\n";
    }

    static void log(const char* what, double ratio)
    {
        std::cout << "  " << what << ": " << std::to_string(ratio).substr(0, 5) << ":1\n";
    }

    // The face, fields, text and labels wear the scheme's colours; every
    // frame and focus frame stands out from the face by 3:1; the box keeps
    // its own white, black and blue, and a wiped part shows the face.
    void expectWears(const SchemeColors& scheme)
    {
        tabInto(form->Edit1);
        const QImage image = shown();
        const QColor face = image.pixelColor(barePoint());
        EXPECT_TRUE(sameColor(face, scheme.window, scheme.tolerance)) << "the face";
        log("face", face);
        const QRect empty = inWindow(*form->Edit3, form->Edit3->rect());
        EXPECT_TRUE(sameColor(image.pixelColor(empty.center()), scheme.base, scheme.tolerance))
            << "an empty field";
        log("empty field", image.pixelColor(empty.center()));

        QColor ink;
        const double fieldText =
            strongest(image, inWindow(*form->Edit1, form->Edit1->rect().adjusted(3, 3, -3, -3)),
                      scheme.base, &ink);
        EXPECT_GE(fieldText, textContrastFor(scheme.text, scheme.base)) << "a field's text";
        log("field text", ink, fieldText);
        const double label =
            strongest(image, inWindow(*form->Label3, form->Label3->rect()), face, &ink);
        EXPECT_GE(label, textContrastFor(scheme.windowText, scheme.window)) << "a label";
        log("label", ink, label);

        const struct {
            const char* name;
            QRect rect;
        } frames[] = {
            {"field frame", inWindow(*form->Edit3, form->Edit3->rect())},
            {"button frame", inWindow(*form->Button3, form->Button3->rect())},
            {"group box frame", frameOf(*form->GroupBox1)},
            {"radio group frame", frameOf(*form->RadioGroup2)},
            {"radio circle", partOf(*form->RadioGroup2->item(0), QStyle::SE_RadioButtonIndicator)},
            {"spin field frame", inWindow(*form->SpinEdit1, form->SpinEdit1->rect())},
            {"focused field frame", inWindow(*form->Edit1, form->Edit1->rect())},
        };
        for (const auto& frame : frames) {
            const double ratio = frameContrast(image, frame.rect, face);
            EXPECT_GE(ratio, kFrameContrast) << frame.name;
            log(frame.name, ratio);
        }

        // The Tab key stops at the chosen item only. A click hides the focus
        // frames until the next Tab key (Qt 6.11 does so; Qt 6.4 left them
        // shown), so the item is chosen before the keyboard reaches it.
        QTest::mouseClick(form->RadioGroup2->item(1), Qt::LeftButton);
        tabInto(form->Button1);
        const double button =
            frameContrast(shown(), inWindow(*form->Button1, form->Button1->rect()), face);
        EXPECT_GE(button, kFrameContrast) << "the focused button's frame";
        log("focused button frame", button);
        const auto* radio = qobject_cast<QRadioButton*>(tabInto(form->RadioGroup2));
        ASSERT_TRUE(radio);
        const double focus =
            frameContrast(shown(), partOf(*radio, QStyle::SE_RadioButtonFocusRect), face);
        EXPECT_GE(focus, kFrameContrast) << "the focus frame";
        log("focus frame", focus);

        tabInto(form->Edit1);
        form->Edit1->selectAll();
        // Inside the selected text, clear of its ends.
        const int textWidth = form->Edit1->fontMetrics().horizontalAdvance(form->Edit1->text());
        const QRect selection = inWindow(*form->Edit1, QRect(6, 5, textWidth - 4, 11));
        const double selected = strongest(shown(), selection, scheme.highlight, &ink);
        EXPECT_GE(selected, textContrastFor(scheme.highlightedText, scheme.highlight))
            << "selected text";
        log("selected text", ink, selected);

        insert(QStringLiteral("4 5 3 2 1"));
        clickBox({260, 50});
        EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0, {260, 50}))) << "the box";
        const QImage box = shownBox();
        log("box fill", box.pixelColor(600, 200));
        log("box pen", box.pixelColor(0, 0));
        log("picked circle", box.pixelColor(250, 50));
        form->Box->update(QRect(300, 0, 100, 100));
        EXPECT_TRUE(sameColor(shownBox().pixelColor(350, 50), scheme.window, scheme.tolerance))
            << "a wiped part of the box";
    }
};
