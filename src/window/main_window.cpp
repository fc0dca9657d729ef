// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main_window.h"

#include "input/number_list.h"
#include "input/parse_integer.h"
#include "tree/decimal_text.h"
#include "tree/search_tree.h"
#include "tree/traversal_listing.h"
#include "tree/tree_shape.h"
#include "view/window_font.h"
#include "widgets/announcer.h"
#include "widgets/error_report.h"
#include "widgets/line_field/line_field.h"
#include "widgets/message_presenter.h"
#include "widgets/paint_box.h"
#include "widgets/push_button.h"
#include "widgets/radio_group.h"
#include "widgets/spin_field.h"
#include "window/line_field_text.h"
#include "window/listing_sentence.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

TForm1* Form1 = nullptr;

namespace {

// The window's outer top-left corner on the screen, and its client area.
constexpr int kWindowLeft = 219;
constexpr int kWindowTop = 231;
constexpr int kClientWidth = 669;
constexpr int kClientHeight = 433;
constexpr int kBoxHeight = 297;

QLabel* label(const QString& text, QWidget* parent, QRect geometry)
{
    auto* result = new QLabel(text, parent);
    result->setGeometry(geometry);
    return result;
}

LineField* edit(const QString& text, QWidget* parent, QRect geometry)
{
    auto* result = new LineField(text, parent);
    result->setGeometry(geometry);
    return result;
}

QPushButton* button(const QString& text, QWidget* parent, QRect geometry)
{
    // Enter presses the focused button without making it a default button.
    auto* result = new PushButton(text, parent);
    result->setAutoDefault(false);
    result->setGeometry(geometry);
    return result;
}

QGroupBox* groupBox(const QString& title, QWidget* parent, QRect geometry)
{
    auto* result = new QGroupBox(title, parent);
    result->setGeometry(geometry);
    return result;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), Box(new PaintBox(this)), picture_(*Box), announcer_(new Announcer(this))
{
    setWindowTitle(QStringLiteral("Form1"));
    setFont(windowFont());

    createControls();
    arrangeTabOrder();
    connectCommands();
    nameForScreenReaders();

    resize(kClientWidth, kClientHeight);
    move(kWindowLeft, kWindowTop);

    // The notice comes in the middle of a deletion; whatever happens while it
    // is shown must not stop the deletion halfway.
    setNoticeHook([](std::string_view notice) noexcept {
        try {
            messagePresenter().showMessage(QString::fromUtf8(notice.data(), notice.size()));
        } catch (...) {
        }
    });
    if (!Form1)
        Form1 = this;
}

TForm1::~TForm1()
{
    if (Form1 == this) {
        Form1 = nullptr;
        setNoticeHook(nullptr);
    }
}

void TForm1::createControls()
{
    Box->setGeometry(0, kClientHeight - kBoxHeight, kClientWidth, kBoxHeight);
    Label5 = label(QStringLiteral("Zum Aktualisieren in die Box klicken"), this, {8, 120, 170, 13});
    Label4 = label(QStringLiteral("Breite"), this, {576, 64, 27, 13});

    GroupBox1 = groupBox(QStringLiteral("Bearbeiten"), this, {8, 8, 217, 105});
    Label2 = label(QStringLiteral("Knoten löschen"), GroupBox1, {8, 56, 74, 13});
    Label3 = label(QStringLiteral("Knoten einfügen"), GroupBox1, {8, 16, 78, 13});
    Edit1 = edit(QStringLiteral("4 5 3 2 1"), GroupBox1, {8, 32, 121, 21});
    Edit3 = edit(QString(), GroupBox1, {8, 72, 121, 21});
    Button1 = button(QStringLiteral("einfügen"), GroupBox1, {136, 32, 75, 25});
    Button3 = button(QStringLiteral("löschen"), GroupBox1, {136, 72, 75, 25});

    Ausgabe = groupBox(QStringLiteral("Ausgabe"), this, {232, 8, 241, 105});
    Button2 = button(QStringLiteral("Ausgeben"), Ausgabe, {8, 72, 65, 25});
    Edit2 = edit(QString(), Ausgabe, {80, 72, 153, 21});
    RadioGroup2 = new RadioGroup(
        QStringLiteral("Baumdurchlauf"),
        {QStringLiteral("Inorder"), QStringLiteral("Preorder"), QStringLiteral("Postorder")},
        Ausgabe);
    RadioGroup2->setGeometry(8, 24, 225, 41);

    GroupBox2 = groupBox(QStringLiteral("Suchen"), this, {480, 8, 185, 49});
    Button4 = button(QStringLiteral("Suche"), GroupBox2, {136, 16, 43, 25});
    Edit4 = edit(QString(), GroupBox2, {8, 16, 121, 21});

    Button5 = button(QStringLiteral("Baum löschen"), this, {482, 72, 81, 33});
    SpinEdit1 = new SpinField(-100, 100, this);
    SpinEdit1->lineEdit()->setMaxLength(100);
    SpinEdit1->setGeometry(578, 80, 81, 22);
}

void TForm1::arrangeTabOrder()
{
    QWidget* order[] = {Edit1,
                        Edit3,
                        Button1,
                        Button3,
                        Button2,
                        Edit2,
                        RadioGroup2->item(0),
                        RadioGroup2->item(1),
                        RadioGroup2->item(2),
                        Button4,
                        Edit4,
                        Button5,
                        SpinEdit1};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::nameForScreenReaders()
{
    // A screen reader names a field by its label, or else by the title of its
    // group: "Bearbeiten" would name both edit fields, and the radio group
    // would be named after the group around it.
    Label3->setBuddy(Edit1);
    Label2->setBuddy(Edit3);
    Label4->setBuddy(SpinEdit1);
    Edit2->setAccessibleName(QStringLiteral("Ausgabe"));
    Edit4->setAccessibleName(QStringLiteral("Suchen"));
    RadioGroup2->setAccessibleName(RadioGroup2->title());

    Box->setAccessibleName(QStringLiteral("Baum"));
}

void TForm1::connectCommands()
{
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runCommand([this] { Button2Click(Button2); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { runCommand([this] { Button3Click(Button3); }); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { runCommand([this] { Button4Click(Button4); }); });
    connect(Button5, &QPushButton::clicked, this,
            [this] { runCommand([this] { Button5Click(Button5); }); });
    connect(Box, &PaintBox::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position) {
                runCommand(
                    [&] { BoxMouseDown(Box, button, modifiers, position.x(), position.y()); });
            });
}

template <typename Sentence> void TForm1::announce(Sentence sentence)
{
    if (QAccessible::isActive())
        announcer_->announce(sentence());
}

void TForm1::Button1Click(QObject*)
{
    try {
        const QString numbers = Edit1->text();
        insertNumberList(std::u16string_view(reinterpret_cast<const char16_t*>(numbers.utf16()),
                                             static_cast<std::size_t>(numbers.size())),
                         root);
    } catch (...) {
        // The numbers before a bad one stay in the tree; the picture stays.
        picture_.treeChanged();
        throw;
    }
    redrawTree(0, 0);
    announce([this] { return picture_.description(); });
}

void TForm1::Button2Click(QObject*)
{
    Edit2->clear();
    LineFieldText output(*Edit2);
    const int order = RadioGroup2->itemIndex();
    switch (order) {
    case 0:
        listInorder(root, output);
        break;
    case 1:
        listPreorder(root, output);
        break;
    case 2:
        listPostorder(root, output);
        break;
    default:
        announce([] { return noOrderSentence(); });
        return;
    }
    announce([&] {
        return listingSentence(RadioGroup2->item(order)->text(),
                               Edit2->textRange(0, std::min(Edit2->length(), kSpokenListingLength)),
                               measureTree(root).nodeCount);
    });
}

void TForm1::Button3Click(QObject*)
{
    if (!root) {
        messagePresenter().showMessage(QStringLiteral("Der Baum ist leer!"));
        redrawTree(0, 0);
        return;
    }
    const std::int32_t value = parseInteger(Edit3->text().toStdString());
    const bool present = QAccessible::isActive() && findValue(root, value);
    deleteValue(root, value);
    redrawTree(0, 0);
    announce([&] {
        const QString number = QString::fromStdString(decimalText(value));
        return (present ? QStringLiteral("%1 gelöscht, %2")
                        : QStringLiteral("%1 nicht vorhanden, %2"))
            .arg(number, picture_.description());
    });
}

void TForm1::BoxMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    Edit3->clear();
    selectedNode = nullptr;
    redrawTree(X, Y);
    if (selectedNode)
        Edit3->setText(QString::fromStdString(decimalText(selectedNode->value)));
    announce([this] {
        if (!root)
            return picture_.description();
        if (!picture_.picked())
            return QStringLiteral("nichts gewählt");
        return QStringLiteral("gewählt: %1")
            .arg(QString::fromStdString(decimalText(*picture_.picked())));
    });
}

void TForm1::FormDblClick(QObject*)
{
    clearTree();
    picture_.treeChanged();
    announce([this] { return picture_.description(); });
}

void TForm1::Button4Click(QObject*)
{
    std::int32_t value = parseInteger(Edit4->text().toStdString());
    messagePresenter().showMessage(findValue(root, value)
                                       ? QStringLiteral("Knoten vorhanden!")
                                       : QStringLiteral("Knoten nicht vorhanden!"));
}

void TForm1::Button5Click(QObject*)
{
    clearTree();
    picture_.treeChanged();
    announce([this] { return picture_.description(); });
}

void TForm1::redrawTree(std::int32_t clickX, std::int32_t clickY)
{
    picture_.redraw(SpinEdit1->value(), clickX, clickY);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Box->setGeometry(0, height() - kBoxHeight, width(), kBoxHeight);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Labels and group boxes hand their mouse events on to the window, so the
    // point decides: only the bare client area empties the tree.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        runCommand([this] { FormDblClick(this); });
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
