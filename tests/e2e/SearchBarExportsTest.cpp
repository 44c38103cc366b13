// The search-bar exports through the built library: the three calls that copy
// the commands to the macro code, the request for the selection context, and
// opening and closing the bar.
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment);

void InitializeShortcuts()
{
    ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
}

QString Text(const ZuvoChar* units, int32_t length)
{
    return QString(reinterpret_cast<const QChar*>(units), length);
}

// The three calls as the macro code makes them, each buffer guarded.
struct Fetched {
    std::vector<SearchbarItemsAllocationStruct> sizes;
    std::vector<QString> ids, names, shortcuts;
};

Fetched FetchAll()
{
    Fetched fetched;
    const int32_t n = ZUVO_EXPORT_FN(InitzuvoSearchBar)(nullptr);
    GuardedBuffer<SearchbarItemsAllocationStruct> sizes(static_cast<std::size_t>(n));
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSearchBarItemsAllocationSize)(sizes.data(), n), 0);
    EXPECT_TRUE(sizes.guardIntact());

    std::vector<std::unique_ptr<GuardedBuffer<ZuvoChar>>> buffers;
    GuardedBuffer<SearchbarItemPtrsStruct> pointers(static_cast<std::size_t>(n));
    GuardedBuffer<ZuvoChar> imageUrl(4);
    auto buffer = [&](int32_t length) {
        buffers.push_back(std::make_unique<GuardedBuffer<ZuvoChar>>(static_cast<std::size_t>(length)));
        return buffers.back()->data();
    };
    for (int32_t i = 0; i < n; ++i) {
        const SearchbarItemsAllocationStruct s = sizes[i];
        EXPECT_EQ(s.ImgUrlLength, 0);
        pointers[i] = SearchbarItemPtrsStruct{buffer(s.IdLength), buffer(s.NameLength), buffer(s.ShortcutLength),
                                              imageUrl.data()};
    }
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSearchBarItems)(pointers.data(), n), 0);
    EXPECT_TRUE(imageUrl.untouched() && imageUrl.guardIntact());
    for (const auto& b : buffers)
        EXPECT_TRUE(b->guardIntact()) << "a copy ran past its reported length";
    for (int32_t i = 0; i < n; ++i) {
        const SearchbarItemsAllocationStruct s = sizes[i];
        fetched.sizes.push_back(s);
        fetched.ids.push_back(Text(pointers[i].IdPtr, s.IdLength));
        fetched.names.push_back(Text(pointers[i].NamePtr, s.NameLength));
        fetched.shortcuts.push_back(Text(pointers[i].ShortcutPtr, s.ShortcutLength));
        if (s.ShortcutLength == 0) {
            EXPECT_TRUE(buffers[static_cast<std::size_t>(3 * i + 2)]->untouched());
        }
    }
    return fetched;
}

// Runs first: before the registry exists there is nothing to hand over.
TEST(SearchBarItems, BeforeTheRegistryExistsThereAreNone)
{
    EXPECT_EQ(ZUVO_EXPORT_FN(InitzuvoSearchBar)(nullptr), 0);
    GuardedBuffer<SearchbarItemsAllocationStruct> sizes(1);
    GuardedBuffer<SearchbarItemPtrsStruct> pointers(1);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSearchBarItemsAllocationSize)(sizes.data(), 0), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSearchBarItemsAllocationSize)(nullptr, 0), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSearchBarItems)(pointers.data(), 0), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSearchBarItems)(nullptr, 0), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(GetSearchBarItemsAllocationSize)(sizes.data(), 1), -1);
    EXPECT_TRUE(sizes.untouched() && pointers.untouched());
}

TEST(SearchBarItems, HandsOverEveryCommandOfTheSearchBarInOrder)
{
    InitializeShortcuts();
    const Fetched fetched = FetchAll();
    ASSERT_EQ(fetched.ids.size(), 170u);
    EXPECT_EQ(fetched.ids.front(), QStringLiteral("btnInsertSlide"));
    EXPECT_EQ(fetched.names.front(), QStringLiteral("New Slide"));
    EXPECT_EQ(fetched.shortcuts.front(), QStringLiteral("N"));
    EXPECT_EQ(fetched.ids.back(), QStringLiteral("btnSwapConnector"));
    std::map<QString, std::size_t> at;
    for (std::size_t i = 0; i < fetched.ids.size(); ++i)
        at[fetched.ids[i]] = i;
    // Not offered in the search bar: not handed over.
    EXPECT_EQ(at.count(QStringLiteral("btnSearchBar")), 0u);
    EXPECT_EQ(at.count(QStringLiteral("btnCustomPrompt")), 0u);

    // The ⌘ sign is one unit.
    const std::size_t comment = at.at(QStringLiteral("ReviewNewComment"));
    EXPECT_EQ(fetched.shortcuts[comment], QStringLiteral("⌘+Shft+M"));
    EXPECT_EQ(fetched.sizes[comment].ShortcutLength, 8);
    EXPECT_EQ(fetched.sizes[comment].IdLength, 16);
    EXPECT_EQ(fetched.sizes[comment].NameLength, 14);
    // No shortcut: length 0 (and its buffer untouched, checked in FetchAll).
    const std::size_t spacing = at.at(QStringLiteral("btnChangeMatrixSpacing"));
    EXPECT_EQ(fetched.sizes[spacing].ShortcutLength, 0);
    EXPECT_EQ(fetched.names[spacing], QStringLiteral("Change Matrix Spacing"));
    // Binding an action and an image changes none of the texts.
    const std::u16string id = u"btnChangeMatrixSpacing";
    const std::u16string image = u"spacing";
    ASSERT_EQ(ZUVO_EXPORT_FN(SetzuvoShortcutAction)(id.c_str(), [] {}, image.c_str()), 0);
    const Fetched again = FetchAll();
    EXPECT_EQ(again.names, fetched.names);
    EXPECT_EQ(again.shortcuts, fetched.shortcuts);
}

TEST(SearchBarItems, AWrongCountOrNullPointerWritesNothing)
{
    InitializeShortcuts();
    const int32_t n = ZUVO_EXPORT_FN(InitzuvoSearchBar)(nullptr);
    ASSERT_GT(n, 0);
    auto sizesOf = ZUVO_EXPORT_FN(GetSearchBarItemsAllocationSize);
    auto fetch = ZUVO_EXPORT_FN(GetSearchBarItems);
    GuardedBuffer<SearchbarItemsAllocationStruct> sizes(static_cast<std::size_t>(n) + 1);
    for (int32_t count : {n - 1, n + 1, -1, 0, INT32_MIN}) {
        EXPECT_EQ(sizesOf(sizes.data(), count), -1) << count;
        EXPECT_TRUE(sizes.untouched()) << count;
    }
    EXPECT_EQ(sizesOf(nullptr, n), -1);

    // Real buffers everywhere but one name, which would receive units.
    std::vector<std::unique_ptr<GuardedBuffer<ZuvoChar>>> buffers;
    GuardedBuffer<SearchbarItemPtrsStruct> pointers(static_cast<std::size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        for (int k = 0; k < 3; ++k)
            buffers.push_back(std::make_unique<GuardedBuffer<ZuvoChar>>(64));
        pointers[i] = SearchbarItemPtrsStruct{buffers[3 * i]->data(), buffers[3 * i + 1]->data(),
                                              buffers[3 * i + 2]->data(), nullptr};
    }
    for (int32_t count : {n - 1, n + 1, -1, 0})
        EXPECT_EQ(fetch(pointers.data(), count), -1) << count;
    EXPECT_EQ(fetch(nullptr, n), -1);
    pointers[n - 1].NamePtr = nullptr;
    EXPECT_EQ(fetch(pointers.data(), n), -1);
    for (const auto& b : buffers)
        EXPECT_TRUE(b->untouched() && b->guardIntact());
}

TEST(SearchBarItems, ABufferLongerThanTheTextKeepsTheRest)
{
    InitializeShortcuts();
    const int32_t n = ZUVO_EXPORT_FN(InitzuvoSearchBar)(nullptr);
    std::vector<SearchbarItemsAllocationStruct> sizes(static_cast<std::size_t>(n));
    ASSERT_EQ(ZUVO_EXPORT_FN(GetSearchBarItemsAllocationSize)(sizes.data(), n), 0);
    std::vector<std::vector<ZuvoChar>> buffers;
    std::vector<SearchbarItemPtrsStruct> pointers(static_cast<std::size_t>(n));
    buffers.reserve(static_cast<std::size_t>(3 * n));
    for (int32_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k)
            buffers.emplace_back(100, u'#');
        pointers[static_cast<std::size_t>(i)] = {buffers[static_cast<std::size_t>(3 * i)].data(),
                                                 buffers[static_cast<std::size_t>(3 * i + 1)].data(),
                                                 buffers[static_cast<std::size_t>(3 * i + 2)].data(), nullptr};
    }
    ASSERT_EQ(ZUVO_EXPORT_FN(GetSearchBarItems)(pointers.data(), n), 0);
    const auto& firstId = buffers[0];
    EXPECT_EQ(Text(firstId.data(), sizes[0].IdLength), QStringLiteral("btnInsertSlide"));
    EXPECT_EQ(firstId[static_cast<std::size_t>(sizes[0].IdLength)], u'#');
}

// Opening and closing through the exports.
int recommendationCalls = 0;
void Recommend()
{
    ++recommendationCalls;
    // A flag first, which clears the keys reported before.
    auto report = ZUVO_RESOLVE(Addin(), setEnabled);
    report(2, 0);
    report(13, 1);
}

QWidget* Bar()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("zuvoSearchBar") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The list the bar shows (the message row's list is hidden meanwhile).
QAbstractItemView* ShownList(QWidget* bar)
{
    for (auto* view : bar->findChildren<QAbstractItemView*>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

QStringList Rows(QWidget* bar)
{
    QStringList rows;
    QAbstractItemView* view = ShownList(bar);
    for (int r = 0; view != nullptr && r < view->model()->rowCount(); ++r)
        rows.append(view->model()->index(r, 0).data().toString());
    return rows;
}

TEST(SearchBarWindow, ShowAndHideOpenAndCloseTheBar)
{
    InitializeShortcuts();
    QMainWindow program;
    program.setWindowTitle(QStringLiteral("Presentation1"));
    program.resize(700, 500);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program));

    EXPECT_EQ(ZUVO_EXPORT_FN(HideZuvoBar)(), 0) << "with no bar open";
    EXPECT_EQ(ZUVO_EXPORT_FN(setSearchBarRecommendations)(nullptr), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(setSearchBarRecommendations)(Recommend), 0);
    // Stored on a later pass of the main loop.
    Pump(10ms);

    EXPECT_EQ(ZUVO_EXPORT_FN(ShowZuvoBar)(), 0);
    QWidget* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(recommendationCalls, 1);
    const QStringList rows = Rows(bar);
    ASSERT_GT(rows.size(), 100);
    EXPECT_EQ(rows.mid(0, 2), (QStringList{"Align Matrix", "Align Central"}));
    // A command that names no picture has the default one when the program
    // folder holds it.
    const int slide = static_cast<int>(rows.indexOf(QStringLiteral("New Slide")));
    ASSERT_GE(slide, 0);
#if ZUVO_PROGRAM_FOLDER_INSTALLED
    QAbstractItemView* view = ShownList(bar);
    EXPECT_TRUE(view->model()->index(slide, 0).data(Qt::DecorationRole).isValid());
#endif
    EXPECT_TRUE(PumpUntil([bar] { return QGuiApplication::focusWindow() == bar->windowHandle(); }));

    // Showing again replaces the bar: still one, with the same rows.
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowZuvoBar)(), 0);
    int bars = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        bars += widget->objectName() == QLatin1String("zuvoSearchBar") && widget->isVisible();
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(Rows(Bar()), rows);
    EXPECT_EQ(recommendationCalls, 2);

    EXPECT_EQ(ZUVO_EXPORT_FN(HideZuvoBar)(), 0);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(ZUVO_EXPORT_FN(HideZuvoBar)(), 0);
}

} // namespace

namespace {

int otherRecommendationCalls = 0;
void RecommendOther()
{
    ++otherRecommendationCalls;
}

TEST(SearchBarWindow, ANewRequestIsUsedFromALaterPassOfTheMainLoop)
{
    InitializeShortcuts();
    ASSERT_EQ(ZUVO_EXPORT_FN(setSearchBarRecommendations)(Recommend), 0);
    Pump(10ms);
    const int before = recommendationCalls;

    ASSERT_EQ(ZUVO_EXPORT_FN(setSearchBarRecommendations)(RecommendOther), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowZuvoBar)(), 0);
    EXPECT_EQ(otherRecommendationCalls, 0);
    EXPECT_EQ(recommendationCalls, before + 1) << "the request stored before still answers";
    EXPECT_EQ(ZUVO_EXPORT_FN(HideZuvoBar)(), 0);

    Pump(10ms);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowZuvoBar)(), 0);
    EXPECT_EQ(otherRecommendationCalls, 1);
    EXPECT_EQ(recommendationCalls, before + 1);
    EXPECT_EQ(ZUVO_EXPORT_FN(HideZuvoBar)(), 0);
}

} // namespace
