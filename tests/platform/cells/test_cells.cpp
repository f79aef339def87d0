/*
 * Exercises the cell container: which writes notify subscribers, when objects and family members
 * get built, and how a watcher gathers changes into one redraw. The providers at the top are
 * shared constants, while values live in the container that each test creates, so a write in one
 * test is not seen by the next. Subscribers run inside the write, whereas a watcher's redraw waits
 * for the event loop, which is why some tests compare at once and others pump events first.
 */
#include "platform/cells/container.h"
#include "platform/cells/state_controller.h"
#include "platform/cells/watcher.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace {

// Has no equality operator, so two records cannot be compared; writing a copy of the old one is
// expected to notify.
struct Record {
    int a = 0;
};

class CounterController final : public cells::StateController<int> {
public:
    CounterController() : StateController<int>(0) {}
    void set(int v) { setState(v); }
};

class ListController final : public cells::StateController<std::vector<int>> {
public:
    ListController() : StateController<std::vector<int>>({}) {}
    void replace(std::vector<int> v) { setState(std::move(v)); }
};

// Family members are found by the value of this key. Whatever operator== compares must agree with
// KeyHash: equal keys have to give equal hashes, or one key could get two members.
struct Key {
    std::string name;
    int n = 0;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<std::string>()(k.name) ^ std::hash<int>()(k.n); }
};

class KeyedController final : public cells::StateController<int> {
public:
    explicit KeyedController(int first) : StateController<int>(first) {}
};

const cells::ValueProvider<int> intCell{[] { return -1; }};
const cells::ValueProvider<bool> boolCell{[] { return true; }};
const cells::ValueProvider<std::vector<int>> listCell{[] { return std::vector<int>{1, 2}; }};
const cells::ValueProvider<std::map<int, int>> mapCell{[] { return std::map<int, int>{}; }};
const cells::ValueProvider<Record> recordCell{[] { return Record{}; }};
const cells::ControllerProvider<CounterController> counterCell{
    [](cells::Container&) { return std::make_shared<CounterController>(); }};
const cells::ControllerProvider<ListController> listControllerCell{
    [](cells::Container&) { return std::make_shared<ListController>(); }};

// Counts factory runs. It is a global because the factory captures nothing, so a test has to reset
// it before counting.
int objectsMade = 0;
const cells::ObjectProvider<std::string> objectCell{[](cells::Container& c) {
    ++objectsMade;
    // A factory may read other cells while it builds.
    return std::make_shared<std::string>("made after " + std::to_string(c.read(intCell)));
}};

int membersMade = 0;
const cells::FamilyProvider<Key, KeyedController, KeyHash> family{[](cells::Container&, const Key& k) {
    ++membersMade;
    // The key's number becomes the first state, so reading a member's state tells which key built
    // it.
    return std::make_shared<KeyedController>(k.n);
}};

}  // namespace

class TestCells final : public QObject {
    Q_OBJECT

private slots:
    void plainValueNotifications_data();
    void plainValueNotifications();
    void inPlaceChangeNotifiesNobody();
    void controllerStateFollowsTheSameRules();
    void subscribersAreToldInOrderAndSynchronously();
    void cellsAreMadeOnFirstUseOnce();
    void familyMembersAreKeyedByValue();
    void watcherRedrawsOnceAtTheNextTurn();
    void screenThatGoesAwayLeavesNoSubscription();
};

// Each row writes one new value into a fresh cell and says whether a subscriber hears of it.
void TestCells::plainValueNotifications_data()
{
    // The first word of the cell name picks the branch in the test below; the second matters only
    // for int and bool, where it decides between the old value and a new one.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("notifies");
    QTest::newRow("same integer again") << "int same" << false;
    QTest::newRow("different integer") << "int other" << true;
    QTest::newRow("same boolean again") << "bool same" << false;
    QTest::newRow("negated boolean") << "bool other" << true;
    QTest::newRow("equal new list") << "list equal" << true;
    QTest::newRow("equal new map") << "map equal" << true;
    QTest::newRow("equal new record") << "record equal" << true;
}

void TestCells::plainValueNotifications()
{
    QFETCH(QString, cell);
    QFETCH(bool, notifies);
    cells::Container container;
    int told = 0;
    cells::Subscription sub;
    if (cell.startsWith("int")) {
        sub = container.cell(intCell).subscribe([&](const int&) { ++told; });
        // From the initial -1, "int same" writes -1 again and told stays 0, while "int other"
        // writes 0 and told becomes 1.
        container.update(intCell, [&](int v) { return cell == "int same" ? v : v + 1; });
    } else if (cell.startsWith("bool")) {
        sub = container.cell(boolCell).subscribe([&](const bool&) { ++told; });
        container.update(boolCell, [&](bool v) { return cell == "bool same" ? v : !v; });
    } else if (cell.startsWith("list")) {
        sub = container.cell(listCell).subscribe([&](const std::vector<int>&) { ++told; });
        // The copy holds the same {1, 2}, yet the write counts as a change: lists are not compared
        // by content.
        container.update(listCell, [](const std::vector<int>& v) { return std::vector<int>(v); });
    } else if (cell.startsWith("map")) {
        sub = container.cell(mapCell).subscribe([&](const std::map<int, int>&) { ++told; });
        container.update(mapCell, [](const std::map<int, int>& v) { return v; });
    } else {
        sub = container.cell(recordCell).subscribe([&](const Record&) { ++told; });
        container.update(recordCell, [](const Record& r) { return r; });
    }
    QCOMPARE(told, notifies ? 1 : 0);
}

void TestCells::inPlaceChangeNotifiesNobody()
{
    cells::Container container;
    int told = 0;
    auto sub = container.cell(listCell).subscribe([&](const std::vector<int>&) { ++told; });
    // Changes the stored list behind the container's back: it grows from two items to three, but
    // nothing is written through update, so no subscriber is called.
    container.cell(listCell).valueInPlace().push_back(3);
    QCOMPARE(told, 0);
    QCOMPARE(container.read(listCell).size(), std::size_t(3));
    // The change shows with the next value written.
    container.update(listCell, [](const std::vector<int>& v) { return v; });
    QCOMPARE(told, 1);
}

void TestCells::controllerStateFollowsTheSameRules()
{
    cells::Container container;
    int countTold = 0;
    int listTold = 0;
    auto& counter = container.controllerOf(counterCell);
    auto& list = container.controllerOf(listControllerCell);
    auto s1 = counter.subscribe([&](const int&) { ++countTold; });
    auto s2 = list.subscribe([&](const std::vector<int>&) { ++listTold; });
    // The counter starts at 0, so of the writes 0, 5, 5 only the first 5 differs from the state
    // before it. The list starts empty and is replaced by another empty one, which still notifies.
    counter.set(0);
    counter.set(5);
    counter.set(5);
    list.replace({});
    QCOMPARE(countTold, 1);
    QCOMPARE(listTold, 1);
    QCOMPARE(container.read(counterCell), 5);
}

void TestCells::subscribersAreToldInOrderAndSynchronously()
{
    cells::Container container;
    std::vector<std::string> order;
    auto a = container.cell(intCell).subscribe([&](const int& v) { order.push_back("a" + std::to_string(v)); });
    auto b = container.cell(intCell).subscribe([&](const int& v) { order.push_back("b" + std::to_string(v)); });
    auto c = container.cell(intCell).subscribe([&](const int& v) { order.push_back("c" + std::to_string(v)); });
    // Cancelling the middle subscriber shows that removal keeps the order of the others. The
    // comparison follows the write with no event loop in between, so the calls must have been made
    // during update.
    b.cancel();
    container.update(intCell, [](int) { return 7; });
    QCOMPARE(order, (std::vector<std::string>{"a7", "c7"}));
}

void TestCells::cellsAreMadeOnFirstUseOnce()
{
    cells::Container container;
    objectsMade = 0;
    // Written before objectCell is first read, so the factory sees 3 and not the initial -1. The
    // count is still 0 afterwards: neither the container nor a write to another cell builds the
    // object.
    container.update(intCell, [](int) { return 3; });
    QCOMPARE(objectsMade, 0);
    const auto first = container.read(objectCell);
    const auto second = container.read(objectCell);
    QCOMPARE(objectsMade, 1);
    QCOMPARE(first.get(), second.get());
    QCOMPARE(*first, std::string("made after 3"));
}

void TestCells::familyMembersAreKeyedByValue()
{
    cells::Container container;
    membersMade = 0;
    auto& one = container.controllerOf(family(Key{"a", 1}));
    // A separate but equal key must find the member already built, so three lookups run the
    // factory twice.
    auto& same = container.controllerOf(family(Key{"a", 1}));
    auto& other = container.controllerOf(family(Key{"a", 2}));
    QCOMPARE(&one, &same);
    QVERIFY(&one != &other);
    QCOMPARE(membersMade, 2);
    QCOMPARE(container.read(family(Key{"a", 2})), 2);
}

void TestCells::watcherRedrawsOnceAtTheNextTurn()
{
    cells::Container container;
    // Declared after the container and so destroyed before it, which lets the watcher drop its
    // subscriptions while the cells still exist.
    QObject screen;
    int redraws = 0;
    auto* watcher = new cells::Watcher(
        &screen, [&] { ++redraws; }, container);
    QCOMPARE(watcher->watch(intCell), -1);
    QCOMPARE(watcher->watch(intCell), -1);  // watching twice subscribes once
    QCOMPARE(container.cell(intCell).listenerCount(), std::size_t(1));
    // Five separate changes, from -1 up to 4, must end in a single redraw.
    for (int i = 0; i < 5; ++i) container.update(intCell, [](int v) { return v + 1; });
    QCOMPARE(redraws, 0);  // never inside the writer
    QTRY_COMPARE(redraws, 1);
    // Gives a second queued redraw the chance to run, which the wait above would not notice, as it
    // stops at the first.
    QCoreApplication::processEvents();
    QCOMPARE(redraws, 1);
    container.update(intCell, [](int v) { return v; });  // same value: nothing
    QCoreApplication::processEvents();
    QCOMPARE(redraws, 1);
}

void TestCells::screenThatGoesAwayLeavesNoSubscription()
{
    cells::Container container;
    int redraws = 0;
    {
        // The inner scope ends the screen's life while the container and the redraw counter live
        // on, so both can be inspected afterwards.
        auto screen = std::make_unique<QObject>();
        auto* watcher = new cells::Watcher(
            screen.get(), [&] { ++redraws; }, container);
        watcher->watch(intCell);
        watcher->watch(counterCell);
        container.update(intCell, [](int) { return 9; });  // redraw pending when the screen dies
        QCOMPARE(container.cell(intCell).listenerCount(), std::size_t(1));
    }
    QCOMPARE(container.cell(intCell).listenerCount(), std::size_t(0));
    QCOMPARE(container.controllerOf(counterCell).listenerCount(), std::size_t(0));
    // The redraw queued by the write of 9 would run here if it had outlived the screen.
    QCoreApplication::processEvents();
    QCOMPARE(redraws, 0);
}

QTEST_GUILESS_MAIN(TestCells)
#include "test_cells.moc"
