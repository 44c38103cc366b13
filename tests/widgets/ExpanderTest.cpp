// The collapsible section: its two states, when its content is made, and
// the header that toggles it.
#include "widgets/ZuvoExpander.h"
#include "TestSupport.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A window holding one section, with a counter of the content made.
struct Section {
    // Builds a window of the given fixed width holding one expander; the factory counts each call
    // in made and labels its content with that count, so tests can tell a freshly made widget from
    // a kept one. The window owns the layout and expander, so the pointer stays valid while the
    // window lives.
    explicit Section(bool expanded, const QString& title = QStringLiteral("Numbering"), int width = 300)
    {
        window.setFixedWidth(width);
        auto* layout = new QVBoxLayout(&window);
        expander = new ZuvoExpander(expanded, title, [this] {
            ++made;
            auto* content = new QLabel(QStringLiteral("content %1").arg(made));
            content->setObjectName(QStringLiteral("content"));
            // A fixed 80-pixel height makes the expanded size hint at least 80 greater than the
            // collapsed one.
            content->setFixedHeight(80);
            return content;
        });
        layout->addWidget(expander);
    }

    void show()
    {
        window.show();
        // Pumps events until the expander is visible, so the checks that follow see a shown
        // window.
        PumpUntil([&] { return expander->isVisible(); });
    }

    QWidget window;
    ZuvoExpander* expander = nullptr;
    int made = 0;
};

TEST(Expander, ACollapsedSectionShowsOnlyItsHeaderAndMakesNoContent)
{
    Section section(false);
    section.show();
    EXPECT_FALSE(section.expander->isExpanded());
    EXPECT_EQ(section.expander->contentWidget(), nullptr);
    EXPECT_EQ(section.made, 0);
    // Collapsed, the whole expander is exactly as tall as its header button.
    EXPECT_EQ(section.expander->height(), section.expander->headerButton()->height());
}

TEST(Expander, ClicksOnTheHeaderShowAndHideTheContent)
{
    Section section(false);
    section.show();
    const int collapsedHeight = section.expander->sizeHint().height();

    Click(section.expander->headerButton());
    EXPECT_TRUE(section.expander->isExpanded());
    ASSERT_NE(section.expander->contentWidget(), nullptr);
    EXPECT_EQ(section.made, 1);
    EXPECT_TRUE(PumpUntil([&] { return section.expander->contentWidget()->isVisible(); }));
    // More than collapsed plus 79 means the 80-pixel content was added to the hint.
    EXPECT_GT(section.expander->sizeHint().height(), collapsedHeight + 79);

    // A guarded pointer nulls itself when its widget is deleted, which proves that collapsing
    // destroys the content.
    QPointer<QWidget> shown = section.expander->contentWidget();
    Click(section.expander->headerButton());
    EXPECT_FALSE(section.expander->isExpanded());
    EXPECT_EQ(section.expander->contentWidget(), nullptr);
    EXPECT_TRUE(shown.isNull()) << "a collapsed section keeps no content";
    EXPECT_EQ(section.expander->sizeHint().height(), collapsedHeight);

    // Expanding again makes the content anew.
    Click(section.expander->headerButton());
    EXPECT_EQ(section.made, 2);
    EXPECT_EQ(qobject_cast<QLabel*>(section.expander->contentWidget())->text(), QStringLiteral("content 2"));
}

TEST(Expander, AnExpandedSectionMakesItsContentWhenFirstLaidOutNotWhenBuilt)
{
    Section section(true);
    // Content of an expanded section is made on first layout, so constructing one calls the
    // factory zero times.
    EXPECT_EQ(section.made, 0) << "building the section made the content";
    section.show();
    EXPECT_EQ(section.made, 1);
    ASSERT_NE(section.expander->contentWidget(), nullptr);
    EXPECT_TRUE(section.expander->contentWidget()->isVisible());
    // Laying out again does not make it again.
    section.window.resize(section.window.width(), section.window.height() + 50);
    Pump(20ms);
    EXPECT_EQ(section.made, 1);
}

TEST(Expander, TogglingReportsTheNewStateAndNothingElse)
{
    Section section(true);
    section.show();
    std::vector<bool> reported;
    // Each toggle must emit exactly one signal carrying the new state: false when leaving
    // expanded, then true.
    QObject::connect(section.expander, &ZuvoExpander::expandedChanged, [&](bool expanded) { reported.push_back(expanded); });
    section.expander->toggle();
    section.expander->toggle();
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

TEST(Expander, TheHeaderSpansTheWidthWithAnEmptyOrALongTitle)
{
    Section empty(false, QString());
    empty.show();
    QAbstractButton* header = empty.expander->headerButton();
    // Even with no title the header fills the width and keeps a nonzero height to click.
    EXPECT_EQ(header->width(), empty.expander->width());
    EXPECT_GT(header->height(), 0);
    Click(header);
    EXPECT_TRUE(empty.expander->isExpanded()) << "an untitled header is still clickable";

    Section shortTitle(false, QStringLiteral("Title"));
    // At 300 pixels wide this title must wrap, so its header has to be taller than the one-line
    // header.
    Section longTitle(false, QStringLiteral("A title much longer than the width that the section is offered, so "
                                            "that it has to wrap onto further lines"));
    shortTitle.show();
    longTitle.show();
    EXPECT_EQ(longTitle.expander->headerButton()->width(), longTitle.expander->width());
    EXPECT_GT(longTitle.expander->headerButton()->height(), shortTitle.expander->headerButton()->height())
        << "a wrapped title makes the header taller";
}

} // namespace
