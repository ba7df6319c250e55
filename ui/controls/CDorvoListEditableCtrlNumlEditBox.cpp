#include "controls/CDorvoListEditableCtrlNumlEditBox.h"

#include "platform/LocaleService.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

CDorvoListEditableCtrlNumlEditBox::CDorvoListEditableCtrlNumlEditBox(QWidget* parent,
                                                                     CDorvoListEditableCtrl* list, int row,
                                                                     int column, bool keepEmpty)
    : CDorvoListEditableChild<CDecimalNumEdit>(parent, list, row, column), m_keepEmpty(keepEmpty) {}

CDorvoListEditableCtrlNumlEditBox::~CDorvoListEditableCtrlNumlEditBox() = default;

void CDorvoListEditableCtrlNumlEditBox::InitFromCell(const QString& cellText, int columnDecimals) {
    // The leading number of the text as the C library reads it ('.' as decimal point),
    // straight into a Decimal, shown with the decimals it has.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    Decimal value(0);
    const QRegularExpressionMatch match = leading.match(cellText);
    if (match.hasMatch() && !value.FromString(match.captured(0).trimmed(), LOCALE_INVARIANT))
        value = Decimal(0);
    Init(value, value.scale, true);
    // What the user may type comes from the column, never from the cell's text (a value the
    // cell holds already can always be written back as it is).
    Set_TypedDecimals(std::max<int>(columnDecimals, value.scale));
    m_openEmpty = m_keepEmpty && cellText.isEmpty();
}

void CDorvoListEditableCtrlNumlEditBox::OnSetFocus() {
    CDecimalNumEdit::OnSetFocus();
    if (m_openEmpty) {
        m_openEmpty = false;
        clear();
    }
}

bool CDorvoListEditableCtrlNumlEditBox::RefusesResult() {
    Update(true);
    if (Refusal().isEmpty() || (m_keepEmpty && text().trimmed().isEmpty()))
        return false;
    ShowRefusal(Refusal());
    return true;
}

bool CDorvoListEditableCtrlNumlEditBox::ReadResult(QString& text, DWORD& data) {
    data = 0;
    Update(true);
    if (m_keepEmpty && this->text().trimmed().isEmpty()) {
        text = QStringLiteral("");
        return true;
    }
    if (!Refusal().isEmpty()) {
        // The cell keeps its value; the message (unless Escape cancelled) comes once the
        // focus change is over, and only while the list is still there: an edit ended by its
        // window closing says nothing later, over another window.
        if (!IsCancelled() && parentWidget())
            QTimer::singleShot(0, parentWidget(),
                               [message = Refusal()] { AfxMessageBox(message, MB_ICONEXCLAMATION); });
        return false;
    }
    text = Get_Number().ToString2(LOCALE_INVARIANT, false);
    return true;
}
