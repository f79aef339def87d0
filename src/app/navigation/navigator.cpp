#include "src/app/navigation/navigator.h"

#include "platform/cells/container.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/navigator_option.h"
#include "src/app/navigation/tool_screens.h"
#include "src/app/theme/theme.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The list's scroll area. QScrollArea's own size hint measures the default font only to cap the hint, which loads
// a font that nothing else in the first frame draws with; the navigator's fixed width and the window's height
// decide its size anyway.
class ToolListArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        QSize size(frame, frame);
        if (const QWidget* list = widget()) size += widgetResizable() ? list->sizeHint() : list->size();
        return size;
    }

protected:
    // The list is built at a widget's default height, which calls for a scroll bar; the area would hide it only
    // after the first frame had drawn it down the navigator's whole height. The bar is therefore kept off until
    // the area is on show at its real size, and from then on comes and goes as the list needs.
    void showEvent(QShowEvent* event) override
    {
        QScrollArea::showEvent(event);
        if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
};

}  // namespace

ToolNavigator::ToolNavigator(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(220);
    setAccessibleName(QStringLiteral("Tools"));

    auto* scroll = new ToolListArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The entries take the keyboard focus themselves; the list around them is no tab stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setAccessibleName(QStringLiteral("Tool list"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setGeometry(0, 0, 219, height());
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);

    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < int(toolScreens.size()); ++i) {
        const ToolScreen& tool = toolScreens[std::size_t(i)];
        auto tap = [i] { cells::Container::global().update(optionIndexProvider, [i](int) { return i; }); };
        std::function<void()> extra;
        if (tool.plusAction) extra = tool.plusAction;
        auto* option = new NavigatorOption(QString::fromLatin1(tool.label), i, tap, extra, tool.icon, list);
        options_.append(option);
        column->addWidget(option);
    }
    column->addStretch(1);
    scroll->setWidget(list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
}

NavigatorOption* ToolNavigator::option(int index) const { return options_.value(index); }

void ToolNavigator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), QColor::fromRgba(colors::blue));
}
