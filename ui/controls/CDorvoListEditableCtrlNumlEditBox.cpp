#include "controls/CDorvoListEditableCtrlNumlEditBox.h"

#include "platform/LocaleService.h"

#include <QRegularExpression>
#include <algorithm>

CDorvoListEditableCtrlNumlEditBox::CDorvoListEditableCtrlNumlEditBox(QWidget* parent,
                                                                     CDorvoListEditableCtrl* list, int row,
                                                                     int column, bool keepEmpty)
    : CDorvoListEditableChild<CDecimalNumEdit>(parent, list, row, column), m_keepEmpty(keepEmpty) {}

CDorvoListEditableCtrlNumlEditBox::~CDorvoListEditableCtrlNumlEditBox() = default;

void CDorvoListEditableCtrlNumlEditBox::InitFromCell(const QString& cellText) {
    // The leading number of the text as the C library reads it ('.' as decimal point),
    // straight into a Decimal; the decimals are the characters after the first '.'.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    Decimal value(0);
    const QRegularExpressionMatch match = leading.match(cellText);
    if (match.hasMatch() && !value.FromString(match.captured(0).trimmed(), LOCALE_INVARIANT))
        value = Decimal(0);
    const qsizetype point = cellText.indexOf(u'.');
    const int decimals =
        point < 0 ? 0 : static_cast<int>(std::min<qsizetype>(cellText.size() - point - 1, 28));
    Init(value, decimals, true);
    m_openEmpty = m_keepEmpty && cellText.isEmpty();
}

void CDorvoListEditableCtrlNumlEditBox::OnSetFocus() {
    CDecimalNumEdit::OnSetFocus();
    if (m_openEmpty) {
        m_openEmpty = false;
        clear();
    }
}

bool CDorvoListEditableCtrlNumlEditBox::ReadResult(QString& text, DWORD& data) {
    data = 0;
    if (m_keepEmpty && this->text().isEmpty())
        text = QStringLiteral("");
    else
        text = Get_Number().ToString2(LOCALE_INVARIANT, false);
    return true;
}
