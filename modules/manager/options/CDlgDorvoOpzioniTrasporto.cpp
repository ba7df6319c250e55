/*
 * Edits the transport defaults of documents and the automatic transport cost with its price and
 * VAT code. The price and VAT code travel through members and DoDataExchange, whereas the four
 * lists of transport data are selected directly in OnEventLoad and read directly in Write.
 * OnEventPreLoad must fill the VAT list before the exchange can select a code in it. The check box
 * for automatic costs decides whether price and VAT list are enabled, both after loading and on a
 * click. A failed query marks the page as not read and ends the load.
 */
#include "manager/options/CDlgDorvoOpzioniTrasporto.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/autowindows/DDX_Controls.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace opz_tra {
const QString kCausale = QStringLiteral("default/documento/causaletrasporto");
const QString kAspetto = QStringLiteral("default/documento/aspettobeni");
const QString kCura = QStringLiteral("default/documento/curatrasporto");
const QString kPorto = QStringLiteral("default/documento/porto");
const QString kData = QStringLiteral("default/documento/datainiziotrasportoimpostata");
const QString kSpese = QStringLiteral("default/magazzino/spesetrasporto/auto/abilita");
const QString kPrezzo = QStringLiteral("default/magazzino/spese/trasporto/prezzo");
const QString kIva = QStringLiteral("default/magazzino/spese/iva");
} // namespace opz_tra

CDlgDorvoOpzioniTrasporto::CDlgDorvoOpzioniTrasporto(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    // The decimals are read once, when the page is built. The price decimals serve both the edit
    // field and the text that Write stores, so the two agree for the life of the page.
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    m_nDecimaliPrezzi = config->GetParamAsInt(QStringLiteral("precisione/prezzi"));
    m_nDecimaliIva = config->GetParamAsInt(QStringLiteral("precisione/iva"));

    auto* layout = new QVBoxLayout(Body());
    auto* form = new QFormLayout;
    m_cbCausale = MakeList(10443);
    m_cbAspetto = MakeList(10445);
    m_cbCura = MakeList(10447);
    m_cbPorto = MakeList(10449);
    form->addRow(QStringLiteral("Causale di trasporto predefinita"), m_cbCausale);
    form->addRow(QStringLiteral("Aspetto beni predefinito"), m_cbAspetto);
    form->addRow(QStringLiteral("Cura del trasporto predefinita"), m_cbCura);
    form->addRow(QStringLiteral("Porto predefinito"), m_cbPorto);
    form->addRow(MakeFlag(opz_tra::kData, 10393, QStringLiteral("Data di inizio trasporto preimpostata")));
    layout->addLayout(form);

    auto* spese = new QGroupBox(QStringLiteral("Spese di trasporto"), this);
    auto* speseForm = new QFormLayout(spese);
    // This box is kept in a member because its state also enables the price and the VAT list.
    m_chkSpese =
        MakeFlag(opz_tra::kSpese, 10377, QStringLiteral("Abilita inserimento automatico spese di trasporto"));
    speseForm->addRow(m_chkSpese);
    m_editPrezzo = new CDecimalCurrencyEdit(spese);
    CDialogItem::SetID(m_editPrezzo, 10375);
    m_cbIva = MakeList(10376);
    speseForm->addRow(QStringLiteral("Prezzo (i.e.)"), m_editPrezzo);
    speseForm->addRow(QStringLiteral("Aliquota I.V.A. predefinita per le Spese"), m_cbIva);
    layout->addWidget(spese);
    layout->addStretch(1);
    // The clicked signal is not sent when code sets the box, so the enabled state after loading is
    // set separately in DoDataExchange.
    connect(m_chkSpese, &QCheckBox::clicked, this, [this] { OnSpeseAutomatiche(); });
}

CDlgDorvoOpzioniTrasporto::~CDlgDorvoOpzioniTrasporto() = default;

QStringList CDlgDorvoOpzioniTrasporto::Keys() const {
    return {opz_tra::kCausale, opz_tra::kAspetto, opz_tra::kCura,   opz_tra::kPorto,
            opz_tra::kData,    opz_tra::kSpese,   opz_tra::kPrezzo, opz_tra::kIva};
}

// A failure to read the rates does not stop the price field from being initialised; it is
// OnEventLoad that gives up afterwards.
bool CDlgDorvoOpzioniTrasporto::OnEventPreLoad() {
    try {
        FillVatList(m_cbIva, m_nDecimaliIva);
    } catch (const CDBException& e) {
        ReadingFailed(e);
    }
    m_editPrezzo->Init(m_prezzo, m_nDecimaliPrezzi, false);
    return true;
}

bool CDlgDorvoOpzioniTrasporto::OnEventLoad() {
    if (m_bReadFailed)
        return false;
    // The entries of lists and keys are matched by index, and the loop bound of 4 is the length of
    // both. A new list needs an entry in each and a higher bound.
    const std::pair<CExtComboBox*, const char*> lists[] = {{m_cbCausale, "CAUSALE_TRASPORTO"},
                                                           {m_cbAspetto, "ASPETTO_BENI"},
                                                           {m_cbCura, "TRASPORTO"},
                                                           {m_cbPorto, "PORTO"}};
    const QString keys[] = {opz_tra::kCausale, opz_tra::kAspetto, opz_tra::kCura, opz_tra::kPorto};
    try {
        for (int i = 0; i < 4; ++i) {
            CExtComboBox* list = lists[i].first;
            // The leading item has data word 0, so a stored 0 selects it. FillList also leaves it
            // selected when the key is absent or its id is not among the rows.
            FillList(
                list, {{QStringLiteral("*** Nessun elemento selezionato ***"), 0, QString()}},
                QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY ID")
                    .arg(QLatin1String(lists[i].second)),
                [](CSqlStatement& q) {
                    const long id = static_cast<long>(q.Value(0).toLongLong());
                    // The id is put in first and the description last, so a description that
                    // contains a text such as "%1" is shown as it is and not taken for a
                    // placeholder.
                    return CItem{QStringLiteral("%1 - %2").arg(id).arg(q.Value(1).toString()), id, QString()};
                });
            if (Has(keys[i]))
                SelectByData(list, IntValue(keys[i], 0));
        }
    } catch (const CDBException& e) {
        ReadingFailed(e);
        // Lists filled before the failure keep their rows, but the flags, the price and the VAT
        // code are not read.
        return false;
    }
    ReadFlags();
    // Without a stored key the price and the VAT code keep the values their members already have.
    if (Has(opz_tra::kPrezzo))
        m_prezzo = Decimal(Value(opz_tra::kPrezzo).trimmed(), 127);
    if (Has(opz_tra::kIva))
        m_strIva = Value(opz_tra::kIva);
    return true;
}

// Brings what OnEventLoad read into the controls, including the enabled state of the cost fields.
bool CDlgDorvoOpzioniTrasporto::OnEventPostLoad() {
    UpdateData(FALSE);
    return true;
}

// The base call has to come first: when loading it sets the check boxes, and the code below reads
// m_chkSpese to enable the price and the VAT list.
void CDlgDorvoOpzioniTrasporto::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_DecimalNumEditControl(pDX, m_editPrezzo, m_prezzo);
    if (pDX->m_bSaveAndValidate) {
        m_strIva = SelectedCode(m_cbIva);
    } else {
        // A code that matches no rate falls back to the first one. The count is tested because the
        // list can be empty, and then nothing is selected.
        if (!SelectByCode(m_cbIva, m_strIva) && m_cbIva->GetCount() > 0)
            m_cbIva->SetCurSel(0);
        m_editPrezzo->setEnabled(m_chkSpese->isChecked());
        m_cbIva->setEnabled(m_chkSpese->isChecked());
    }
}

// Changes just the enabled state; price and VAT code keep their contents and are still stored by
// Write while the box is unchecked.
void CDlgDorvoOpzioniTrasporto::OnSpeseAutomatiche() {
    m_editPrezzo->setEnabled(m_chkSpese->isChecked());
    m_cbIva->setEnabled(m_chkSpese->isChecked());
}

// Here each list stands beside its own key, so the order, which differs from the one in
// OnEventLoad, affects just the order of the pairs.
bool CDlgDorvoOpzioniTrasporto::Write() {
    const std::pair<CExtComboBox*, QString> lists[] = {{m_cbCausale, opz_tra::kCausale},
                                                       {m_cbAspetto, opz_tra::kAspetto},
                                                       {m_cbPorto, opz_tra::kPorto},
                                                       {m_cbCura, opz_tra::kCura}};
    // A list without a selection puts no pair for its key. The data word is unsigned, and the cast
    // to a signed 32-bit number brings a negative id back.
    for (const auto& [list, key] : lists)
        if (list->GetCurSel() >= 0)
            PutInt(key, static_cast<int32_t>(list->GetItemData(list->GetCurSel())));
    WriteFlags();
    Put(opz_tra::kPrezzo, m_prezzo.ToRoundedString(m_nDecimaliPrezzi, 127, false));
    Put(opz_tra::kIva, m_strIva);
    return true;
}
