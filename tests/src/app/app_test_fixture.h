#pragma once

#include "platform/cells/container.h"

#include <QObject>
#include <QStringList>

// Every test of the shell starts as a fresh start of the program would: the shell's cells hold their first
// values, no dark-mode preference is stored, and the diagnostic lines printed during the test are collected.
// Test classes derive from it and put their own per-test set-up in initTest()/cleanupTest().
class AppTestFixture : public QObject {
    Q_OBJECT

public:
    AppTestFixture();

protected slots:
    void init();
    void cleanup();

protected:
    struct Printed {
        QStringList out;
        QStringList err;
    };

    virtual void initTest() {}
    virtual void cleanupTest() {}
    // Puts back the first value of every global cell the tests of this feature write.
    virtual void resetCells(cells::Container& container);

    static cells::Container& cells() { return cells::Container::global(); }
    static void setDark(bool dark);
    QString preferencesPath() const;

    // Lines printed through console:: since the test began.
    const Printed& printed() const { return printed_; }
    void clearPrinted() { printed_ = {}; }

private:
    Printed printed_;
};

// Gives a plain value cell its first value again; its watchers are told as for any change.
template <typename T>
void resetCell(cells::Container& container, const cells::ValueProvider<T>& provider)
{
    container.update(provider, [&provider](const T&) { return provider.initial(); });
}
