/*
 * Shows two read-only totals, one for the selected contracts and one for the whole list. Imposta
 * stores a value in m_valori and passes it on to the field if that exists, while OnEventLoad
 * creates the fields from the stored values, so totals may be set before or after loading.
 */
#include "contracts/search/CChildTotaleContratti.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "data/core/CConfigReader.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QLabel>

IMPLEMENT_DYNAMIC(CChildTotaleContratti, CDorvoDialog)

CChildTotaleContratti::CChildTotaleContratti(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_valori{Decimal(0), Decimal(0)} {
    setWindowTitle(QStringLiteral("Totali"));
    if (database)
        m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
}

CChildTotaleContratti::~CChildTotaleContratti() = default;

bool CChildTotaleContratti::OnEventLoad() {
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    auto* grid = new QGridLayout(this);
    const struct {
        const char* text;
        int labelId;
        int editId;
    } rows[] = {{"Selezionati", IDC_LABEL_SEL, IDC_TOTALE_SEL}, {"Tutti", IDC_LABEL, IDC_TOTALE}};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(rows[i].text), this);
        label->setFont(bold);
        CDialogItem::SetID(label, rows[i].labelId);
        auto* edit = new CDecimalCurrencyEdit(this);
        // The screen order is the reverse of the index order: the first row, Selezionati, uses
        // index 1 and the second, Tutti, uses index 0.
        edit->Init(m_valori[i == 0 ? 1 : 0], m_nPrecisione, true);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFont(bold);
        CDialogItem::SetID(edit, rows[i].editId);
        m_edit[i == 0 ? 1 : 0] = edit;
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
    }
    return true;
}

// The index must be 0 for the overall total or 1 for the selected one.
void CChildTotaleContratti::Imposta(int index, const Decimal& value) {
    m_valori[index] = value;
    // The fields are created in OnEventLoad; before that the value is just kept.
    if (m_edit[index])
        m_edit[index]->Set_Number(value);
}

void CChildTotaleContratti::ResetAll() {
    Imposta(0, Decimal(0));
    Imposta(1, Decimal(0));
}
