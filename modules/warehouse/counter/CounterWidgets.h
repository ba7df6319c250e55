#pragma once
// Widgets shared by the counter screen's panes.
#include "platform/widgets/CDialogItem.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace counter_widgets {

// A field the pane fills and the user only reads: out of the Tab order, never focused. It shows
// what it is given from its start, and is never laid out narrower than that text ("01 - Bianchi
// Lucia" would otherwise show its end, cut on the left).
inline QLineEdit* CampoSolaLettura(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    CDialogItem::SetID(e, id);
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& testo) {
        // Once the text is in: setting it puts the cursor at its end after this signal.
        QMetaObject::invokeMethod(e, [e] { e->setCursorPosition(0); }, Qt::QueuedConnection);
        const QMargins m = e->textMargins();
        QStyleOptionFrame opzioni;
        opzioni.initFrom(e);
        opzioni.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, e);
        const int larghezza = e->fontMetrics().horizontalAdvance(testo) + m.left() + m.right() + 2 * opzioni.lineWidth + 8;
        e->setMinimumWidth(std::max(e->minimumSizeHint().width(), larghezza));
    });
    return e;
}

// A button used with the mouse only: it never takes the focus from the fields.
inline QPushButton* PulsanteSenzaFuoco(QWidget* parent, const QString& text, int id) {
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    CDialogItem::SetID(b, id);
    return b;
}

// A button of a short mark ("...", "X") beside a field: as wide as its mark and the style's
// margins at the font it shows, narrower than the style's smallest push button.
class PulsanteStretto : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override {
        QSize hint = QPushButton::sizeHint();
        const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
        hint.setWidth(std::min(hint.width(), fontMetrics().horizontalAdvance(text()) + 2 * margin + 12));
        return hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A narrow button of a short mark, used with the mouse only.
inline QPushButton* PulsanteStrettoSenzaFuoco(QWidget* parent, const QString& text, int id) {
    auto* b = new PulsanteStretto(text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    CDialogItem::SetID(b, id);
    return b;
}

} // namespace counter_widgets
