/*
 * Shows stock figures from two queries, one row per deposit in the list and one row of totals in
 * the fields below, both keyed by company, current year and article. OnEventPreLoad builds the
 * columns and selects the logged user's company, OnEventLoad runs the queries, and choosing
 * another company loads again. The m_bModa flag, fixed at construction, adds size and colour to
 * the list columns, the select list and the sort order. The column order in OnEventPreLoad and the
 * order in which OnEventLoad fills the cells must therefore change together. The article code has
 * to be set before loading, as it is a bind value of both queries.
 */
#include "warehouse/articles/CChildGiacenze.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/CDlgStoriaArticolo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildGiacenze, CDorvoChildDialog)

namespace child_giacenze {

// Converts through the text form of the value. A null or blank column gives zero, so the callers
// need no null test before rounding or showing it.
Decimal Valore(const QVariant& value) {
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? Decimal(0) : Decimal(text, 127);
}

// A null date gives an empty string, which leaves the cell or field blank; 5 March 2024 becomes
// "05/03/2024".
QString Data(const QVariant& value) {
    return value.isNull() ? QString() : value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace child_giacenze

CChildGiacenze::CChildGiacenze(QWidget* parent, CDatabase* database)
    : CChildGiacenze(false, parent, database) {}

// A database error while reading the precisions is shown and the page is still built. Whatever was
// not read keeps its default from the header, 3 decimals for quantities and 2 for prices.
CChildGiacenze::CChildGiacenze(bool moda, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(GetDatabase())), m_bModa(moda) {
    try {
        m_nPrecisioneQuantita =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/quantita"));
        m_nPrecisionePrezzi =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Società"), this));
    m_comboSocieta = new CExtComboBox(this);
    // The combo and the history button start disabled, and OnEventPostLoad enables them.
    m_comboSocieta->setEnabled(false);
    CDialogItem::SetID(m_comboSocieta, 8636);
    top->addWidget(m_comboSocieta, 1);
    m_btnStoria = new QPushButton(QStringLiteral("Storia articolo"), this);
    m_btnStoria->setEnabled(false);
    m_btnStoria->setAutoDefault(false);
    CDialogItem::SetID(m_btnStoria, 8637);
    top->addWidget(m_btnStoria);
    layout->addLayout(top);
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, 8633);
    m_List->setMinimumHeight(120);
    layout->addWidget(m_List, 1);

    auto* totals = new QGridLayout;
    m_editCMP = new CDecimalCurrencyEdit(this);
    m_editEsistenza = new CDecimalNumEdit(this);
    m_editImpegnata = new CDecimalNumEdit(this);
    m_editInArrivo = new CDecimalNumEdit(this);
    m_editDataArrivo = new QLineEdit(this);
    // One entry per total field, in display order. The loop below gives both widgets their ids,
    // makes the field read-only and puts the label above it in the same grid column; column 0
    // stays empty and stretches, which pushes the group to the right.
    const struct {
        const char* label;
        UINT labelId;
        QLineEdit* edit;
        UINT editId;
    } campi[] = {{"CMP", 9649, m_editCMP, 8638},
                 {"Esistenza", 9654, m_editEsistenza, 8632},
                 {"Qta imp.", 9659, m_editImpegnata, 8634},
                 {"Qta in arr.", 9660, m_editInArrivo, 8635},
                 {"Data prev. arr.", 9653, m_editDataArrivo, 8631}};
    totals->setColumnStretch(0, 1);
    int col = 1;
    for (const auto& c : campi) {
        auto* label = new QLabel(QString::fromUtf8(c.label), this);
        CDialogItem::SetID(label, c.labelId);
        CDialogItem::SetID(c.edit, c.editId);
        c.edit->setReadOnly(true);
        totals->addWidget(label, 0, col);
        totals->addWidget(c.edit, 1, col++);
    }
    layout->addLayout(totals);
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSocietaCambiata(); });
    connect(m_btnStoria, &QPushButton::clicked, this, [this] { OnStoriaArticolo(); });
}

CChildGiacenze::~CChildGiacenze() = default;

void CChildGiacenze::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    // Ties the combo to the bean; OnEventPreLoad relies on this exchange having run before it
    // fills the list of companies.
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

bool CChildGiacenze::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    // A running index, because the fashion columns shift those after them: "CMP" is column 1 on
    // the plain page and column 3 on the fashion one. OnEventLoad counts the same way.
    int col = 0;
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Deposito"), 165, LVCFMT_LEFT,
                                          T::eText);
    if (m_bModa) {
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Taglia"), 70, LVCFMT_LEFT,
                                              T::eText);
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Colore"), 70, LVCFMT_LEFT,
                                              T::eText);
    }
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("CMP"), 70, LVCFMT_CENTER, T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Esistenza"), 70, LVCFMT_CENTER,
                                          T::eDecimal);
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Qta impegnata"), 70, LVCFMT_CENTER,
                                          T::eDecimal);
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Qta in arrivo"), 70, LVCFMT_CENTER,
                                          T::eDecimal);
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Data prev. arrivo"), 80,
                                          LVCFMT_CENTER, T::eDate);
    // The total fields use the same precisions as the list cells, so a figure has equal decimals
    // in both places.
    m_editCMP->Init(Decimal(0), m_nPrecisionePrezzi, true);
    for (CDecimalNumEdit* e : {m_editEsistenza, m_editImpegnata, m_editInArrivo})
        e->Init(Decimal(0), m_nPrecisioneQuantita, true);
    // If the bean has no combo yet, this exchange runs DoDataExchange to attach it, which has to
    // happen before the bean loads and selects.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    m_beanSocieta->SetDatabase(GetDatabase());
    m_beanSocieta->Carica();
    // Sets the starting company, which OnEventLoad then reads back with GetID.
    m_beanSocieta->SetID(CLoggedUser::Current().GetIDSOCIETA());
    m_beanSocieta->Seleziona();
    return true;
}

bool CChildGiacenze::OnEventPostLoad() {
    m_comboSocieta->setEnabled(true);
    m_btnStoria->setEnabled(true);
    return true;
}

// A database error is shown but the method still returns true, so the page stays open. If the
// second query fails, the deposit rows already inserted remain, with zero totals below them.
bool CChildGiacenze::OnEventLoad() {
    using namespace child_giacenze;
    m_List->DeleteAllItems();
    const long societa = m_beanSocieta->GetID();
    const int anno = CClock::Now().date().year();
    // Remembered so that OnSocietaCambiata can tell a real change from the same company picked
    // again.
    m_lSocietaCaricata = societa;
    // Declared outside the try block: after an error, or when the company has no totals row, the
    // fields show zeros and a blank date instead of the previous company's figures.
    Decimal cmp(0), esistenza(0), impegnata(0), inArrivo(0);
    QString dataArrivo;
    try {
        const QVariantList binds{qlonglong(societa), anno, m_strCodiceArticolo};
        const QString vista = m_bModa ? QStringLiteral("ARTICOLO_DEPOS_ESIST_COMP_MODA")
                                      : QStringLiteral("ARTICOLO_DEPOSITO_ESIST_COMP");
        // The extra columns go at the end of the select list, so indexes 0 to 8 mean the same in
        // both views and size and colour are found at 9 and 10.
        const QString extra = m_bModa ? QStringLiteral(", ID_TAGLIA, ID_COLORE") : QString();
        // Only fixed texts are put into the statement through the placeholders; company, year and
        // article travel as binds, in the order of the question marks.
        const QVector<QVariantList> righe = CSqlStatement::Rows(
            GetDatabase(),
            QStringLiteral("SELECT ID_DEPOSITO, DEP_VIA, DEP_NOME_ZONA_POSTALE, DEP_SIGLA_PROVINCIA, "
                           "CMP, ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, "
                           "DATA_PREVISTO_ARRIVO%1 FROM %2 WHERE ( ID_SOCIETA = ? ) AND "
                           "( ANNO = ? ) AND ( ID_ARTICOLO = ? ) ORDER BY ID_DEPOSITO%3")
                .arg(extra, vista, m_bModa ? QStringLiteral(", ID_TAGLIA, ID_COLORE") : QString()),
            binds);
        for (int row = 0; row < righe.size(); ++row) {
            const QVariantList& q = righe[row];
            // Builds a text such as " 3 - Via Roma 1 Milano (MI)". The last three parts are
            // replaced in one call, so a percent sign with a digit inside an address is not taken
            // for a placeholder.
            m_List->InsertItem(row,
                               QStringLiteral(" %1 - %2 %3 (%4)")
                                   .arg(q.value(0).toLongLong())
                                   .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()));
            int col = 1;
            if (m_bModa) {
                m_List->SetItemText(row, col++, q.value(9).toString());
                m_List->SetItemText(row, col++, q.value(10).toString());
            }
            m_List->SetItemText(row, col++,
                                Valore(q.value(4)).ToRoundedString(m_nPrecisionePrezzi, 127, false));
            // Query columns 5 to 7 are the three quantities. The list column advances separately,
            // so ESISTENZA, index 5, lands in column 2, or in column 4 on the fashion page.
            for (int i = 5; i <= 7; ++i)
                m_List->SetItemText(row, col++,
                                    Valore(q.value(i)).ToRoundedString(m_nPrecisioneQuantita, 127, false));
            m_List->SetItemText(row, col++, Data(q.value(8)));
        }
        // The totals are read from ARTICOLO_ESISTENZA and not summed from the rows above.
        const QVector<QVariantList> totali = CSqlStatement::Rows(
            GetDatabase(),
            QStringLiteral("SELECT CMP, ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, "
                           "DATA_PREVISTO_ARRIVO FROM ARTICOLO_ESISTENZA WHERE ( ID_SOCIETA = ? ) "
                           "AND ( ANNO = ? ) AND ( ID_ARTICOLO = ? )"),
            {qlonglong(societa), QString::number(anno), m_strCodiceArticolo});
        if (!totali.isEmpty()) {
            const QVariantList& t = totali.first();
            cmp = Valore(t.value(0));
            esistenza = Valore(t.value(1));
            impegnata = Valore(t.value(2));
            inArrivo = Valore(t.value(3));
            dataArrivo = Data(t.value(4));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_editCMP->Set_Number(cmp);
    m_editEsistenza->Set_Number(esistenza);
    m_editImpegnata->Set_Number(impegnata);
    m_editInArrivo->Set_Number(inArrivo);
    m_editDataArrivo->setText(dataArrivo);
    return true;
}

// Memorizza has to run first, since it brings the combo's choice into the bean that GetID reads.
// Qt sends activated even when the same entry is picked again, and the comparison then saves a
// reload.
void CChildGiacenze::OnSocietaCambiata() {
    m_beanSocieta->Memorizza();
    if (m_beanSocieta->GetID() != m_lSocietaCaricata)
        Load();
}

// Passes on m_idModulo besides the code and description; the fashion page overrides this method to
// open its own dialog.
void CChildGiacenze::OnStoriaArticolo() {
    CDlgStoriaArticolo dlg(this, GetDatabase());
    dlg.m_idModulo = m_idModulo;
    dlg.m_strCodiceArticolo = m_strCodiceArticolo;
    dlg.m_strDescrizioneArticolo = m_strDescrizioneArticolo;
    dlg.DoModal();
}
