/*
 * Computes a withholding from a taxable total and two percentages, and lets the user pick a VAT
 * code and a description for it. Ricalcola is the centre: it reads the three editable fields,
 * derives base and amount, and rewrites the description while that is automatic. The VAT combo and
 * m_iva are filled together by CaricaIva, and SelezionaIva then shows the code held in m_strIdIva.
 * The carts reach the dialog through an adapter that Registra installs; they set the total before
 * DoModal and read the results afterwards.
 */
#include "warehouse/counter/CDlgTrattenuta.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainIva.h"
#include "warehouse/CIvaSet.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/IDlgTrattenuta.h"
#include "warehouse/tables/CDlgListaIva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTrattenuta, CDorvoFormDialog)

namespace trattenuta_dlg {

// A parameter that is empty or not an integer gives the fallback, while a stored 0 is a valid
// precision and is kept.
int Precisione(CDatabase* database, const char* key, int fallback) {
    bool ok = false;
    const int n = CConfigReader::GetParam(database, QString::fromLatin1(key)).toInt(&ok);
    return ok ? n : fallback;
}

// The cart's view of the dialog.
class CTrattenutaCarrello : public IDlgTrattenuta {
public:
    CTrattenutaCarrello(QWidget* parent, CDatabase* database) : m_dialogo(parent, database) {}
    void SetOperation(EDorvoWindowOperation operation) override { m_dialogo.SetOperation(operation); }
    void SetTotaleImponibile(const Decimal& imponibile) override { m_dialogo.SetTotaleImponibile(imponibile); }
    int DoModal() override { return m_dialogo.DoModal(); }
    Decimal GetValoreTrattenuta() const override { return m_dialogo.GetValoreTrattenuta(); }
    QString GetDescrizione() const override { return m_dialogo.GetDescrizione(); }
    QString GetIdIva() const override { return m_dialogo.GetIdIva(); }

private:
    // Held by value, so the results can still be read after DoModal for as long as the adapter
    // lives.
    CDlgTrattenuta m_dialogo;
};

} // namespace trattenuta_dlg

CDlgTrattenuta::CDlgTrattenuta(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("trattenuta"));
    m_editTotale = new CDecimalCurrencyEdit(this);
    m_editPercImponibile = new CDecimalPercentageEdit(this);
    m_editImponibile = new CDecimalCurrencyEdit(this);
    m_editImponibile->setReadOnly(true);
    m_editPercTrattenuta = new CDecimalPercentageEdit(this);
    m_editValore = new CDecimalCurrencyEdit(this);
    m_editValore->setReadOnly(true);
    m_comboIva = new QComboBox(this);
    m_editAliquota = new CDecimalPercentageEdit(this);
    m_editAliquota->setReadOnly(true);
    m_btnIva = new QPushButton(QStringLiteral("..."), this);
    // Keeps Enter, pressed in one of the fields, from opening the VAT list as an auto-default
    // button might.
    m_btnIva->setAutoDefault(false);
    m_checkAutomatica = new QCheckBox(QStringLiteral("Genera descrizione automatica"), this);
    m_editDescrizione = FormFields::NewEdit(this, 0, false);

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Totale imponibile"), m_editTotale);
    campi->addRow(QStringLiteral("% imponibile"), m_editPercImponibile);
    campi->addRow(QStringLiteral("Imponibile"), m_editImponibile);
    campi->addRow(QStringLiteral("% trattenuta"), m_editPercTrattenuta);
    campi->addRow(QStringLiteral("Valore trattenuta"), m_editValore);
    auto* iva = new QHBoxLayout;
    iva->addWidget(m_comboIva, 1);
    iva->addWidget(m_editAliquota);
    iva->addWidget(m_btnIva);
    campi->addRow(QStringLiteral("Aliquota IVA"), iva);
    campi->addRow(QString(), m_checkAutomatica);
    campi->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(campi);
    ButtonRows::AddOkCancel(this, layout);

    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    // The list needs a single element type, hence the casts. Only the fields that the user can
    // edit trigger a recalculation; the computed ones are not connected.
    for (CDecimalNumEdit* edit : {static_cast<CDecimalNumEdit*>(m_editTotale),
                                  static_cast<CDecimalNumEdit*>(m_editPercImponibile),
                                  static_cast<CDecimalNumEdit*>(m_editPercTrattenuta)})
        connect(edit, &CDecimalNumEdit::changed, this, guarded([this] { Ricalcola(); }));
    // clicked reports user actions only, so the setChecked in OnEventPreLoad does not run
    // OnAutomatica, and that method sets the read-only state itself.
    connect(m_checkAutomatica, &QCheckBox::clicked, this, guarded([this] { OnAutomatica(); }));
    // activated is not emitted by setCurrentIndex, so SelezionaIva can move the selection without
    // coming back here.
    connect(m_comboIva, &QComboBox::activated, this, guarded([this] { OnSelchangeIva(); }));
    connect(m_btnIva, &QPushButton::clicked, this, guarded([this] { OnScegliIva(); }));
    // textEdited ignores setText, so only typing is stored from here; generated text is stored by
    // Ricalcola.
    connect(m_editDescrizione, &QLineEdit::textEdited, this, [this](const QString& t) { m_strDescrizione = t; });
}

CDlgTrattenuta::~CDlgTrattenuta() = default;

bool CDlgTrattenuta::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    const int totali = trattenuta_dlg::Precisione(db, "precisione/totali", 2);
    // Holds Ricalcola off while the fields are initialised one by one. A change signal from the
    // first Init would otherwise copy the still unset percentages over the members.
    m_bRicalcolo = true;
    m_editTotale->Init(m_totale, totali, false);
    m_editPercImponibile->Init(m_percImponibile, 2, false);
    m_editImponibile->Init(m_imponibile, totali, false);
    m_editPercTrattenuta->Init(m_percTrattenuta, 2, false);
    m_editValore->Init(m_valore, trattenuta_dlg::Precisione(db, "precisione/prezzi", 2), false);
    m_editAliquota->Init(Decimal(0), trattenuta_dlg::Precisione(db, "precisione/iva", 2), false);
    m_bRicalcolo = false;
    m_checkAutomatica->setChecked(m_bAutomatica);
    m_editDescrizione->setReadOnly(m_bAutomatica);
    CaricaIva();
    return true;
}

bool CDlgTrattenuta::OnEventLoad() {
    // Gives the first figures before the user touches anything: with a total of 500 and the
    // default 100% and 20%, the base is 500 and the amount withheld 100.
    Ricalcola();
    return true;
}

bool CDlgTrattenuta::OnEventPostLoad() {
    SelezionaIva();
    return true;
}

void CDlgTrattenuta::CaricaIva() {
    m_comboIva->clear();
    m_iva.clear();
    // The blank row carries an empty code, so choosing it clears m_strIdIva. It also shifts the
    // combo by one: m_iva[i] is row i + 1. Clearing the combo loses the selection, which
    // SelezionaIva has to restore.
    m_comboIva->addItem(QStringLiteral("     "), QString());
    try {
        CIvaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("CODICE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CDomainIva iva(GetDatabase());
            iva.FromRecordset(rs);
            m_iva.push_back(iva);
            m_comboIva->addItem(iva.GetDescrizioneCompleta(), iva.Get_CODICE());
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Shows the row and the rate of m_strIdIva. If the code is the second in m_iva, i is 1, the combo
// goes to row 2 and the rate comes from m_iva[1]. An empty or unknown code selects the blank row
// with rate 0.
void CDlgTrattenuta::SelezionaIva() {
    int indice = 0;
    for (std::size_t i = 0; i < m_iva.size(); ++i)
        if (!m_strIdIva.isEmpty() && m_iva[i].Get_CODICE() == m_strIdIva) {
            indice = int(i) + 1;
            break;
        }
    m_comboIva->setCurrentIndex(indice);
    m_editAliquota->Set_Number(indice > 0 ? m_iva[std::size_t(indice - 1)].Get_ALIQUOTA() : Decimal(0));
}

void CDlgTrattenuta::Ricalcola() {
    if (m_bRicalcolo)
        return;
    m_bRicalcolo = true;
    m_totale = m_editTotale->Get_Number();
    m_percImponibile = m_editPercImponibile->Get_Number();
    m_percTrattenuta = m_editPercTrattenuta->Get_Number();
    // The members keep the results as computed, with no rounding step here, and the getters return
    // these and not the text of the fields. For a total of 1000 at 50% and 20%, the base is 500
    // and the amount 100.
    m_imponibile = m_totale * m_percImponibile / Decimal(100);
    m_valore = m_imponibile * m_percTrattenuta / Decimal(100);
    m_editImponibile->Set_Number(m_imponibile);
    m_editValore->Set_Number(m_valore);
    if (m_bAutomatica) {
        // %1 is the percentage withheld and %2 the percentage taken as base; the % sign after each
        // is literal.
        m_strDescrizione = QStringLiteral("Ritenuta d'acconto del %1% sul %2% dell'importo")
                               .arg(m_percTrattenuta.ToString(LOCALE_SYSTEM), m_percImponibile.ToString(LOCALE_SYSTEM));
        m_editDescrizione->setText(m_strDescrizione);
    }
    m_bRicalcolo = false;
}

void CDlgTrattenuta::OnAutomatica() {
    m_bAutomatica = m_checkAutomatica->isChecked();
    m_editDescrizione->setReadOnly(m_bAutomatica);
    // Without focus the generated text is skipped by Tab. Switching back to automatic replaces
    // what the user wrote; switching it off leaves the last generated text as a starting point.
    m_editDescrizione->setFocusPolicy(m_bAutomatica ? Qt::NoFocus : Qt::StrongFocus);
    if (m_bAutomatica)
        Ricalcola();
}

void CDlgTrattenuta::OnSelchangeIva() {
    m_strIdIva = m_comboIva->currentData().toString();
    SelezionaIva();
}

void CDlgTrattenuta::OnScegliIva() {
    CDlgListaIva lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK)
        m_strIdIva = lista.GetId();
    // Reloaded on cancel too, so that a change made to the VAT codes in the meantime shows up; the
    // code held before is then selected again.
    CaricaIva();
    SelezionaIva();
}

void CDlgTrattenuta::Registra() {
    // The factory gives a new adapter to its caller at each call. The explicit conversion makes
    // the lambda return the interface pointer and not one to the concrete class.
    CCarrelloDialoghi::RegisterTrattenuta([](QWidget* parent, CDatabase* database) {
        return std::unique_ptr<IDlgTrattenuta>(std::make_unique<trattenuta_dlg::CTrattenutaCarrello>(parent, database));
    });
}

void CDlgTrattenuta::Rimuovi() {
    // An empty function takes the place of the factory.
    CCarrelloDialoghi::RegisterTrattenuta({});
}
