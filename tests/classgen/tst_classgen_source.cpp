#include <QtTest>
class TestClassgenSource final : public QObject { Q_OBJECT };
QTEST_APPLESS_MAIN(TestClassgenSource)
#include "tst_classgen_source.moc"
