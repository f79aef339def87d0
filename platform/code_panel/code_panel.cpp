#include "platform/code_panel/code_panel.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include <cstring>

#include "platform/code_panel/highlight_lexer.h"
#include "platform/code_panel/scintilla_call.h"

namespace code_panel {
namespace {

using Sci = QsciScintillaBase;

constexpr int kTextPixelSize = 12;
const QColor kMaterialBlue(0x21, 0x96, 0xF3);

highlight::Language toHighlightLanguage(Language language)
{
    return language == Language::Json ? highlight::Language::Json : highlight::Language::Dart;
}

QColor toColor(std::optional<highlight::Rgb> rgb, QColor fallback)
{
    return rgb ? QColor::fromRgb(static_cast<QRgb>(0xFF000000u | *rgb)) : fallback;
}

}  // namespace

CodePanel::CodePanel(const CodePanelConfig& config, QWidget* parent)
    : QWidget(parent), m_config(config), m_dark(config.dark)
{
    if (!m_config.darkTheme)
        m_config.darkTheme = &highlight::themes::vs2015();
    if (!m_config.lightTheme)
        m_config.lightTheme = &highlight::themes::a11yLight();

    auto* layout = new QVBoxLayout(this);
    const int border = m_config.frame == Frame::BlueBorder ? 1 : 0;
    layout->setContentsMargins(border, border, border, border);
    layout->setSpacing(0);

    m_editor = new QsciScintilla(this);
    m_editor->setObjectName(QStringLiteral("codePanelEditor"));
    layout->addWidget(m_editor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    configureEditor();
    m_lexer = new HighlightLexer(toHighlightLanguage(m_config.language), m_editor);
    m_editor->setLexer(m_lexer);
    applyTheme();
    if (!m_config.accessibleName.isEmpty())
        setEditorAccessibleName(m_config.accessibleName);

    connect(m_editor, &QsciScintilla::textChanged, this, &CodePanel::onTextChanged);
}

CodePanel::~CodePanel() = default;

void CodePanel::configureEditor()
{
    QsciScintilla* ed = m_editor;
    ed->setFrameStyle(QFrame::NoFrame);
    ed->setUtf8(true);
    ed->setWrapMode(QsciScintilla::WrapNone);
    ed->setFolding(QsciScintilla::NoFoldStyle);
    ed->setMarginLineNumbers(0, false);
    for (int margin = 0; margin < 5; ++margin)
        ed->setMarginWidth(margin, 0);
    ed->SendScintilla(Sci::SCI_SETMARGINLEFT, 0, 0L);
    ed->SendScintilla(Sci::SCI_SETMARGINRIGHT, 0, 0L);
    ed->SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1L);
    ed->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1L);
    ed->setReadOnly(m_config.readOnly);
    configureDocument();
}

const highlight::Theme& CodePanel::theme() const { return m_dark ? *m_config.darkTheme : *m_config.lightTheme; }

void CodePanel::applyTheme()
{
    const highlight::Theme& t = theme();
    QFont font(QApplication::font().family());
    // Scintilla sizes text in points; convert so the text is 12 logical pixels high on this screen.
    const int dpi = m_editor->logicalDpiY() > 0 ? m_editor->logicalDpiY() : 96;
    font.setPointSizeF(kTextPixelSize * 72.0 / dpi);
    m_lexer->setTheme(t, font);

    const QColor text = toColor(t.root().foreground, Qt::black);
    const QColor background = toColor(t.root().background, Qt::white);
    m_editor->setCaretForegroundColor(text);
    m_editor->setPaper(background);
    m_editor->setColor(text);
    const bool darkBackground = background.lightness() < 128;
    m_editor->setSelectionBackgroundColor(darkBackground ? QColor(0x26, 0x4F, 0x78) : QColor(0xAD, 0xD6, 0xFF));
    m_editor->resetSelectionForegroundColor();
    update();
}

void CodePanel::setDarkMode(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    applyTheme();
}

void CodePanel::setText(const QString& text) { setUtf8Text(text.toUtf8()); }

void CodePanel::setUtf8Text(const QByteArray& utf8)
{
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    if (length == utf8.size()) {
        const auto* current = static_cast<const char*>(m_editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
        if (length == 0 || (current && std::memcmp(current, utf8.constData(), static_cast<std::size_t>(length)) == 0))
            return;
    }

    const long firstLine = m_editor->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = m_editor->SendScintilla(Sci::SCI_GETXOFFSET);
    m_settingText = true;
    m_lexer->resetStates();
    // A fresh document filled through Scintilla's loader and then shown: unlike inserting into the shown one,
    // this sends no per-change notifications (QScintilla turns each into a full UTF-16 copy for accessibility).
    if (void* document = loadDocument(utf8)) {
        m_editor->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, document);
        m_editor->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, document);
    } else {
        m_editor->SendScintilla(Sci::SCI_SETREADONLY, 0L);
        m_editor->SendScintilla(Sci::SCI_CLEARALL);
        m_editor->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<std::uintptr_t>(utf8.size()), utf8.constData());
    }
    configureDocument();
    m_editor->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, firstLine);
    m_editor->SendScintilla(Sci::SCI_SETXOFFSET, xOffset);
    m_settingText = false;
}

void* CodePanel::loadDocument(const QByteArray& utf8) const
{
    const ScintillaCall call(m_editor);
    if (!call.valid())
        return nullptr;
    // One byte more than the text: with a gap of exactly the text's size Scintilla would grow (and copy) both
    // its text and style buffers once more while loading.
    auto* loader = reinterpret_cast<ScintillaLoader*>(
        call(Sci::SCI_CREATELOADER, static_cast<std::uintptr_t>(utf8.size()) + 1));
    if (!loader)
        return nullptr;
    if (!utf8.isEmpty() && loader->AddData(utf8.constData(), utf8.size()) != Sci::SC_STATUS_OK) {
        loader->Release();
        return nullptr;
    }
    return loader->ConvertToDocument();
}

void CodePanel::configureDocument()
{
    // These live in the document, so every new document needs them again.
    m_editor->SendScintilla(Sci::SCI_SETCODEPAGE, static_cast<long>(Sci::SC_CP_UTF8));
    m_editor->SendScintilla(Sci::SCI_SETEOLMODE, static_cast<long>(Sci::SC_EOL_LF));
    m_editor->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    // Undo history of a viewer would be a second copy of a possibly huge text that nobody can use.
    m_editor->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, m_config.readOnly ? 0L : 1L);
    m_editor->SendScintilla(Sci::SCI_SETREADONLY, m_config.readOnly ? 1L : 0L);
}

QString CodePanel::text() const { return m_editor->text(); }

void CodePanel::setChangeHandler(std::function<void(const QString&)> handler) { m_changeHandler = std::move(handler); }

void CodePanel::setEditorAccessibleName(const QString& name)
{
    m_editor->setAccessibleName(name);
    if (QWidget* viewport = m_editor->viewport())
        viewport->setAccessibleName(name);
}

void CodePanel::onTextChanged()
{
    if (m_settingText || !m_changeHandler)
        return;
    m_changeHandler(m_editor->text());
}

void CodePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_config.frame == Frame::BlueBorder) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kMaterialBlue);
        painter.drawRect(rect());
    } else {
        painter.fillRect(rect(), QColor(0, 0, 0, m_dark ? 100 : 5));
    }
}

}  // namespace code_panel
