/*
 * Fills, checks and saves the form of one voucher issue rule. m_buono is the state the methods
 * share: ScriviControlli copies it to the widgets and LeggiControlli copies them back, while the
 * radio handlers and CheckFields read back first, so that they decide on what is on screen. The
 * four lists stay outside that exchange. After a load the Carica methods fill them from the keys
 * in m_buono, and Memorizza has the Save methods put the keys back before the database call. The
 * columns and number formats of OnEventPreLoad have to be in place before OnEventLoad writes rows
 * and values.
 */
#include "warehouse/counter/CDlgEmissioneBuono.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CCategoriaSet.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/CFamigliaSet.h"
#include "warehouse/CGruppoSet.h"
#include "warehouse/articles/SceltaClasse.h"
#include "warehouse/containers/ContainerTexts.h"
#include "warehouse/counter/SalvaInTransazione.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgEmissioneBuono, CDorvoFormDialog)

namespace emissione_buono_dlg {

// Reads a number of decimals from the configuration. The ok flag decides, not the number: "0"
// gives 0, while a missing or non-numeric text gives 2.
int Precisione(CDatabase* database, const char* key) {
    bool ok = false;
    const int n = CConfigReader::GetParam(database, QString::fromLatin1(key)).toInt(&ok);
    return ok ? n : 2;
}

// The layout reparents both widgets to the new row widget, so from here on the row owns them,
// although the constructor created them as children of the dialog.
QWidget* Riga(QWidget* parent, QCheckBox* check, QDateEdit* data) {
    auto* riga = new QWidget(parent);
    auto* layout = new QHBoxLayout(riga);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(check);
    layout->addWidget(data);
    return riga;
}

// The check box decides whether there is a date. A QDateEdit holds some date at any time, so an
// unticked box has to become a null date explicitly, whatever the edit shows.
COleDateTime LeggiData(const QCheckBox* check, const QDateEdit* data) {
    COleDateTime valore;
    if (check->isChecked()) {
        const QDate d = data->date();
        valore.SetDate(d.year(), d.month(), d.day());
    } else {
        valore.SetStatus(COleDateTime::null);
    }
    return valore;
}

// Counterpart of LeggiData. A null date unticks the box and shows today, which is a mere starting
// point for the user: LeggiData ignores it while the box stays unticked.
void ScriviData(const COleDateTime& valore, QCheckBox* check, QDateEdit* data) {
    const bool presente = valore.GetStatus() == COleDateTime::valid;
    check->setChecked(presente);
    // Set here as well as through the toggled signal, because toggled does not fire when the state
    // stays the same: a box that was unticked and remains so would leave its date edit enabled.
    data->setEnabled(presente && check->isEnabled());
    data->setDate(presente ? QDate(valore.GetYear(), valore.GetMonth(), valore.GetDay())
                           : QDate::currentDate());
}

// The article lists' titles, buttons and tables, in the order of EListaArticoli.
struct SListaArticoli {
    const char* gruppo;
    int idLista, idAdd, idDel;
    scelta_classe::EClasse classe;
};

// The constructor casts the row index to EListaArticoli, and OnBnClickedArticoliAdd uses that
// value to look up the class to pick from. A row out of order would open the wrong picker for a
// list.
const SListaArticoli kListeArticoli[] = {
    {"Articoli appartenenti alle seguenti categorie", CDlgEmissioneBuono::IDC_LISTA_CATEGORIE,
     CDlgEmissioneBuono::IDC_CATEGORIA_ADD, CDlgEmissioneBuono::IDC_CATEGORIA_DEL, scelta_classe::eCategoria},
    {"Articoli appartenenti alle seguenti famiglie", CDlgEmissioneBuono::IDC_LISTA_FAMIGLIE,
     CDlgEmissioneBuono::IDC_FAMIGLIA_ADD, CDlgEmissioneBuono::IDC_FAMIGLIA_DEL, scelta_classe::eFamiglia},
    {"Articoli appartenenti ai seguenti gruppi", CDlgEmissioneBuono::IDC_LISTA_GRUPPI,
     CDlgEmissioneBuono::IDC_GRUPPO_ADD, CDlgEmissioneBuono::IDC_GRUPPO_DEL, scelta_classe::eGruppo},
};

// "ID IN (?, ?, ...)" for `n` keys.
QString FiltroChiavi(qsizetype n) {
    // Three keys give "ID IN (?, ?, ?)". Zero keys would give "ID IN ()", which is not valid
    // standard SQL, so the callers test for an empty key list before they come here.
    QStringList segnaposto;
    for (qsizetype i = 0; i < n; ++i)
        segnaposto << QStringLiteral("?");
    return QStringLiteral("ID IN (%1)").arg(segnaposto.join(QStringLiteral(", ")));
}

// The rows of a classification table with the codes, by description: code and description.
template <class TSet>
QList<QPair<QString, QString>> LeggiClassi(CDatabase* database, const QStringList& codici) {
    // TSet needs a text m_ID and an m_DESCRIZIONE. The parameters and the question marks both come
    // from codici, so their numbers agree. A database error leaves through the exception, without
    // a partial result.
    QList<QPair<QString, QString>> righe;
    QVariantList params;
    for (const QString& codice : codici)
        params << codice;
    TSet rs(database);
    rs.m_strFilter = FiltroChiavi(codici.size());
    rs.setFilterParams(params);
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // The code is trimmed because it goes into column 0 of the list, from which CodiciArticoli
    // takes it for saving and OnBnClickedArticoliAdd compares it with a newly picked code.
    for (; !rs.IsEOF(); rs.MoveNext())
        righe.append({rs.m_ID.trimmed(), rs.m_DESCRIZIONE});
    rs.Close();
    return righe;
}

} // namespace emissione_buono_dlg

// Creates the widgets and connects them, but loads no rule. The company starts as that of the
// logged user; a caller working on another one has to call SetIdSocieta before the dialog loads,
// since OnEventLoad copies it into the rule.
CDlgEmissioneBuono::CDlgEmissioneBuono(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_buono(database),
      m_idSocieta(CLoggedUser::Current().GetIDSOCIETA()),
      m_nPrecisioneSconti(emissione_buono_dlg::Precisione(database, "precisione/sconti")),
      m_nPrecisioneTotali(emissione_buono_dlg::Precisione(database, "precisione/totali")) {
    using namespace emissione_buono_dlg;
    setWindowTitle(QStringLiteral("emissione buono"));
    auto* layout = new QVBoxLayout(this);
    auto* colonne = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    auto* destra = new QVBoxLayout;
    colonne->addLayout(sinistra, 1);
    colonne->addLayout(destra, 1);
    layout->addLayout(colonne, 1);

    auto* campi = new QFormLayout;
    const int idTesti[] = {IDC_TESTO1, IDC_TESTO2, IDC_TESTO3};
    for (int i = 0; i < 3; ++i) {
        m_editTesto[i] = new QLineEdit(this);
        m_editTesto[i]->setMaxLength(30);
        CDialogItem::SetID(m_editTesto[i], idTesti[i]);
        campi->addRow(QStringLiteral("Riga %1").arg(i + 1), m_editTesto[i]);
    }
    m_checkInizio = new QCheckBox(this);
    m_dataInizio = new QDateEdit(this);
    m_checkFine = new QCheckBox(this);
    m_dataFine = new QDateEdit(this);
    for (QDateEdit* d : {m_dataInizio, m_dataFine}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    CDialogItem::SetID(m_dataInizio, IDC_DATA_INIZIO);
    CDialogItem::SetID(m_dataFine, IDC_DATA_FINE);
    campi->addRow(QStringLiteral("Data d'inizio"), Riga(this, m_checkInizio, m_dataInizio));
    campi->addRow(QStringLiteral("Data di fine"), Riga(this, m_checkFine, m_dataFine));
    m_editSoglia = new CDecimalCurrencyEdit(this);
    m_editMassimo = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editSoglia, IDC_SOGLIA);
    CDialogItem::SetID(m_editMassimo, IDC_MASSIMO);
    campi->addRow(QStringLiteral("Importo min."), m_editSoglia);
    campi->addRow(QStringLiteral("Importo max"), m_editMassimo);
    sinistra->addLayout(campi);

    auto* gruppoCausali = new QGroupBox(QStringLiteral("Associa l'emissione alle seguenti causali"), this);
    auto* layoutCausali = new QVBoxLayout(gruppoCausali);
    m_listCausali = new CDorvoListEditableCtrl(true, true, true, true, false, false, true, gruppoCausali);
    CDialogItem::SetID(m_listCausali, IDC_LISTA_CAUSALI);
    // As owner, this dialog answers the list's in-place edit calls, OnListBeginLabelEdit and
    // OnListEndLabelEdit.
    m_listCausali->SetOwner(this);
    m_listCausali->setMinimumHeight(140);
    layoutCausali->addWidget(m_listCausali);
    sinistra->addWidget(gruppoCausali, 1);

    auto* gruppoTipo = new QGroupBox(QStringLiteral("Emetti buono per"), this);
    auto* tipo = new QFormLayout(gruppoTipo);
    auto* bottoniTipo = new QButtonGroup(this);
    const char* tipi[] = {"Sconto", "Importo", "Bene", "Punti"};
    // The index in these arrays is the value stored in F_TIPO: 0 discount, 1 amount, 2 goods, 3
    // points. LeggiControlli, ScriviControlli and AggiornaTipoEmissioneBuono rely on this order.
    const int idTipi[] = {IDC_TIPO_SCONTO, IDC_TIPO_IMPORTO, IDC_TIPO_BENE, IDC_TIPO_PUNTI};
    m_editSconto = new CDecimalPercentageEdit(gruppoTipo);
    m_editImporto = new CDecimalCurrencyEdit(gruppoTipo);
    m_editPunti = new QSpinBox(gruppoTipo);
    // Without a range a QSpinBox stops at 99. A rule worth 5000 points would then be shown as 99,
    // and read back as 99 by LeggiControlli.
    m_editPunti->setRange(0, 999999999);
    CDialogItem::SetID(m_editSconto, IDC_SCONTO);
    CDialogItem::SetID(m_editImporto, IDC_IMPORTO);
    CDialogItem::SetID(m_editPunti, IDC_PUNTI);
    // Goods have no worth to type in, so their row holds the radio button alone.
    QWidget* valori[] = {m_editSconto, m_editImporto, nullptr, m_editPunti};
    for (int i = 0; i < 4; ++i) {
        m_radioTipo[i] = new QRadioButton(QString::fromLatin1(tipi[i]), gruppoTipo);
        CDialogItem::SetID(m_radioTipo[i], idTipi[i]);
        bottoniTipo->addButton(m_radioTipo[i], i);
        tipo->addRow(m_radioTipo[i], valori[i]);
        // The clicked signal comes from the user, not from setChecked. With toggled,
        // ScriviControlli would start the handler halfway through its work, and that would read
        // the controls back into m_buono too early.
        connect(m_radioTipo[i], &QRadioButton::clicked, this,
                CExceptionReport::Guarded(this, [this] { AggiornaTipoEmissioneBuono(); }));
    }
    sinistra->addWidget(gruppoTipo);

    auto* gruppoAmbito = new QGroupBox(QStringLiteral("Calcola importo soglia su"), this);
    auto* layoutAmbito = new QVBoxLayout(gruppoAmbito);
    auto* bottoniAmbito = new QButtonGroup(this);
    const char* ambiti[] = {"Tutti gli articoli venduti", "Agli articoli indicati"};
    // Here too the index is the stored value, in F_TIPO_ARTICOLI: 0 for all articles sold, 1 for
    // the articles listed.
    const int idAmbiti[] = {IDC_ARTICOLI_TUTTI, IDC_ARTICOLI_INDICATI};
    for (int i = 0; i < 2; ++i) {
        m_radioArticoli[i] = new QRadioButton(QString::fromLatin1(ambiti[i]), gruppoAmbito);
        CDialogItem::SetID(m_radioArticoli[i], idAmbiti[i]);
        bottoniAmbito->addButton(m_radioArticoli[i], i);
        layoutAmbito->addWidget(m_radioArticoli[i]);
        connect(m_radioArticoli[i], &QRadioButton::clicked, this,
                CExceptionReport::Guarded(this, [this] { AggiornaTipoArticoli(); }));
    }
    destra->addWidget(gruppoAmbito);

    for (int i = 0; i < 3; ++i) {
        const SListaArticoli& def = kListeArticoli[i];
        auto* gruppo = new QGroupBox(QString::fromUtf8(def.gruppo), this);
        auto* layoutGruppo = new QVBoxLayout(gruppo);
        m_listArticoli[i] = new CDorvoListCtrl(gruppo);
        CDialogItem::SetID(m_listArticoli[i], def.idLista);
        m_listArticoli[i]->setMinimumHeight(110);
        layoutGruppo->addWidget(m_listArticoli[i], 1);
        auto* bottoni = new QHBoxLayout;
        m_btnAdd[i] = ContainerTexts::Bottone(gruppo, def.idAdd, QStringLiteral("Aggiungi"), 11366);
        m_btnDel[i] = ContainerTexts::Bottone(gruppo, def.idDel, QStringLiteral("Elimina"), 11360);
        bottoni->addWidget(m_btnAdd[i]);
        bottoni->addWidget(m_btnDel[i]);
        bottoni->addStretch(1);
        layoutGruppo->addLayout(bottoni);
        destra->addWidget(gruppo, 1);
        // Captured by value in the two lambdas below, so each button keeps its own list after the
        // loop has moved on.
        const auto lista = static_cast<EListaArticoli>(i);
        connect(m_btnAdd[i], &QPushButton::clicked, this,
                CExceptionReport::Guarded(this, [this, lista] { OnBnClickedArticoliAdd(lista); }));
        connect(m_btnDel[i], &QPushButton::clicked, this,
                CExceptionReport::Guarded(this, [this, lista] { OnBnClickedArticoliDel(lista); }));
    }
    ButtonRows::AddOkCancel(this, layout);

    // Unlike the radio buttons these use toggled, so the date edit follows its box both when the
    // user clicks and when ScriviData sets it.
    connect(m_checkInizio, &QCheckBox::toggled, m_dataInizio, &QWidget::setEnabled);
    connect(m_checkFine, &QCheckBox::toggled, m_dataFine, &QWidget::setEnabled);
}

CDlgEmissioneBuono::~CDlgEmissioneBuono() = default;

// Reading back does no range check, even though the flag speaks of validation. The discount is
// tested in CheckFields, which runs before a save.
void CDlgEmissioneBuono::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        LeggiControlli();
    else
        ScriviControlli();
}

// Copies the widgets into m_buono, apart from the four lists, which the Save methods collect. It
// can run at any time after ScriviControlli; before that it would replace loaded values with those
// of empty widgets.
void CDlgEmissioneBuono::LeggiControlli() {
    using namespace emissione_buono_dlg;
    m_buono.Set_TESTO1(m_editTesto[0]->text());
    m_buono.Set_TESTO2(m_editTesto[1]->text());
    m_buono.Set_TESTO3(m_editTesto[2]->text());
    m_buono.Set_DATA_INIZIO(LeggiData(m_checkInizio, m_dataInizio));
    m_buono.Set_DATA_FINE(LeggiData(m_checkFine, m_dataFine));
    m_buono.Set_IMPORTO_SOGLIA(m_editSoglia->Get_Number());
    m_buono.Set_IMPORTO_MASSIMO(m_editMassimo->Get_Number());
    // The worths are read whatever the kind, disabled edits included. A discount of 12 typed
    // before switching to Importo therefore stays in the rule and is there again on switching
    // back.
    m_buono.Set_SCONTO(m_editSconto->Get_Number());
    m_buono.Set_IMPORTO(m_editImporto->Get_Number());
    m_buono.Set_NUMERO_PUNTI(m_editPunti->value());
    // With no button checked F_TIPO keeps its value. A stored kind outside 0-3, for which
    // ScriviControlli checks no button, thus survives until the user picks one. The scope below
    // works the same way.
    for (long i = 0; i < 4; ++i)
        if (m_radioTipo[i]->isChecked())
            m_buono.Set_F_TIPO(i);
    if (m_radioArticoli[0]->isChecked())
        m_buono.Set_F_TIPO_ARTICOLI(0);
    else if (m_radioArticoli[1]->isChecked())
        m_buono.Set_F_TIPO_ARTICOLI(1);
}

// Shows m_buono in the widgets. It does not touch the lists or the enabling by kind and scope, so
// OnEventLoad calls the methods for those afterwards.
void CDlgEmissioneBuono::ScriviControlli() {
    using namespace emissione_buono_dlg;
    m_editTesto[0]->setText(m_buono.Get_TESTO1());
    m_editTesto[1]->setText(m_buono.Get_TESTO2());
    m_editTesto[2]->setText(m_buono.Get_TESTO3());
    ScriviData(m_buono.Get_DATA_INIZIO(), m_checkInizio, m_dataInizio);
    ScriviData(m_buono.Get_DATA_FINE(), m_checkFine, m_dataFine);
    m_editSoglia->Set_Number(m_buono.Get_IMPORTO_SOGLIA());
    m_editMassimo->Set_Number(m_buono.Get_IMPORTO_MASSIMO());
    m_editSconto->Set_Number(m_buono.Get_SCONTO());
    m_editImporto->Set_Number(m_buono.Get_IMPORTO());
    m_editPunti->setValue(int(m_buono.Get_NUMERO_PUNTI()));
    // The stored value is used as an array index, so it is tested first. Any other value leaves
    // the radio buttons as they are.
    const long tipo = m_buono.Get_F_TIPO();
    if (tipo >= 0 && tipo < 4)
        m_radioTipo[tipo]->setChecked(true);
    const long ambito = m_buono.Get_F_TIPO_ARTICOLI();
    if (ambito == 0 || ambito == 1)
        m_radioArticoli[ambito]->setChecked(true);
}

// The code has to stay in column 0 of the article lists, because saving and the search for
// duplicates read it there. The causal column is edited through a drop-down that
// OnListBeginLabelEdit fills.
void CDlgEmissioneBuono::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(*m_listCausali, 0, QStringLiteral("Descrizione"), 380, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText, CDorvoListColumnInfo::eEditCombo);
    for (CDorvoListCtrl* lista : m_listArticoli) {
        CDorvoListWindowSupport::InsertColumn(*lista, 0, QStringLiteral("Codice"), 80, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
        CDorvoListWindowSupport::InsertColumn(*lista, 1, QStringLiteral("Descrizione"), 200, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
    }
}

// Viewing locks the causal list against editing. The number edits get their decimals here, before
// ScriviControlli hands them the values of the rule.
bool CDlgEmissioneBuono::OnEventPreLoad() {
    if (GetOperation() == eOperationView) {
        m_listCausali->SetEditable(false);
    } else {
        m_listCausali->SetEditable(true);
        m_listCausali->SetEdit(true);
    }
    m_editSoglia->Init(Decimal(0), m_nPrecisioneTotali, false);
    m_editImporto->Init(Decimal(0), m_nPrecisioneTotali, false);
    m_editMassimo->Init(Decimal(0), 2, false);
    m_editSconto->Init(Decimal(0), m_nPrecisioneSconti, true);
    m_editPunti->setValue(0);
    OnEventInsertColumns();
    return true;
}

// For an existing rule SetId has to come first, as DB_Load is given no key here. A rule that is
// not found or a database error ends with false, before any control or list is filled.
bool CDlgEmissioneBuono::OnEventLoad() {
    m_buono.SetDatabase(GetDatabase());
    // Set for each operation, so that a new rule, for which nothing is loaded, has its company
    // too.
    m_buono.Set_SOCIETA_ID(m_idSocieta);
    if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew) {
        try {
            if (!m_buono.DB_Load())
                return false;
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return false;
        }
    }
    // This must come before the two Aggiorna calls. Both begin with LeggiControlli, and with the
    // widgets still empty they would overwrite the rule just loaded.
    ScriviControlli();
    AggiornaTipoEmissioneBuono();
    AggiornaTipoArticoli();
    CWaitCursor wait;
    CaricaCausali();
    CaricaCategorie();
    CaricaFamiglie();
    CaricaGruppi();
    return true;
}

void CDlgEmissioneBuono::AggiornaTipoEmissioneBuono() {
    LeggiControlli();
    const long tipo = m_buono.Get_F_TIPO();
    if (tipo < 0 || tipo > 3)
        return;
    // At most one edit is open: kind 3 opens the points alone, and kind 2, goods, closes all
    // three. A kind outside 0-3 has returned above, leaving the edits as they were.
    m_editSconto->setEnabled(tipo == 0);
    m_editImporto->setEnabled(tipo == 1);
    m_editPunti->setEnabled(tipo == 3);
}

void CDlgEmissioneBuono::AggiornaTipoArticoli() {
    // The lists themselves keep their rows whatever the scope: they are saved with the rule.
    LeggiControlli();
    const long ambito = m_buono.Get_F_TIPO_ARTICOLI();
    // Without a known scope the buttons keep their state.
    if (ambito != 0 && ambito != 1)
        return;
    for (int i = 0; i < 3; ++i) {
        m_btnAdd[i]->setEnabled(ambito == 1);
        m_btnDel[i]->setEnabled(ambito == 1);
    }
}

// Turns the keys held in the rule into rows with descriptions. The query has no counter-sale
// filter, unlike the drop-down, so a causal chosen earlier is listed even if it is no longer
// offered there.
void CDlgEmissioneBuono::CaricaCausali() {
    const QList<long>& chiavi = m_buono.GetIDCausali();
    m_listCausali->SetRedraw(false);
    m_listCausali->DeleteAllItems();
    if (!chiavi.isEmpty()) {
        try {
            QVariantList params;
            // The cast picks one QVariant constructor; a plain long would be ambiguous between
            // several.
            for (long id : chiavi)
                params << qlonglong(id);
            CCausaleSet rs(GetDatabase());
            rs.m_strFilter = emissione_buono_dlg::FiltroChiavi(chiavi.size());
            rs.setFilterParams(params);
            rs.m_strSort = QStringLiteral("DESCRIZIONE");
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const int row = m_listCausali->InsertItem(m_listCausali->GetItemCount(), rs.m_DESCRIZIONE);
                // The key travels as item data of the row, and SaveIDCausali reads it from there;
                // the text is for display.
                m_listCausali->SetItemData(row, 0, DWORD(rs.m_ID));
            }
            rs.Close();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
        m_listCausali->SortColumn(0, 1, TRUE);
    }
    // Reached after a database error as well, because the catch above does not return. Otherwise
    // the list would stay frozen.
    m_listCausali->SetRedraw(true);
}

// Shared by the three article lists. The rows are collected first and inserted afterwards: if the
// query fails, righe is still empty and the list shows no partial content.
void CDlgEmissioneBuono::CaricaArticoli(EListaArticoli lista, const QStringList& codici) {
    using namespace emissione_buono_dlg;
    CDorvoListCtrl* list = m_listArticoli[lista];
    list->SetRedraw(false);
    list->DeleteAllItems();
    if (!codici.isEmpty()) {
        QList<QPair<QString, QString>> righe;
        try {
            switch (lista) {
            case eCategorie:
                righe = LeggiClassi<CCategoriaSet>(GetDatabase(), codici);
                break;
            case eFamiglie:
                righe = LeggiClassi<CFamigliaSet>(GetDatabase(), codici);
                break;
            case eGruppi:
                righe = LeggiClassi<CGruppoSet>(GetDatabase(), codici);
                break;
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
        // A code with no row in its classification table gets no line here. As CodiciArticoli
        // saves what is listed, the next save leaves that code out.
        for (const auto& [codice, descrizione] : righe) {
            const int row = list->InsertItem(list->GetItemCount(), codice);
            list->SetItemText(row, 1, descrizione);
        }
        list->SortColumn(1, 1, TRUE);
    }
    list->SetRedraw(true);
}

void CDlgEmissioneBuono::CaricaCategorie() {
    CaricaArticoli(eCategorie, m_buono.GetIDCategorie());
}

void CDlgEmissioneBuono::CaricaFamiglie() {
    CaricaArticoli(eFamiglie, m_buono.GetIDFamiglie());
}

void CDlgEmissioneBuono::CaricaGruppi() {
    CaricaArticoli(eGruppi, m_buono.GetIDGruppi());
}

// Fills the drop-down just before a causal cell is edited. Following the Windows list-view
// convention, 0 lets the edit go on and 1 cancels it, which happens when the causals cannot be
// read.
int CDlgEmissioneBuono::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    if (list != m_listCausali)
        return 0;
    // The widget of the cell arrives as a number in lParam. A null or a widget of another type
    // gives a null combo, and the edit goes on untouched.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!combo)
        return 0;
    // Emptied first, so a combo used for an earlier edit does not show the causals twice.
    combo->ResetContent();
    try {
        CCausaleSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("F_VENDITA_BANCO = 1");
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->SetItemData(combo->AddString(rs.m_DESCRIZIONE), DWORD(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return 1;
    }
    return 0;
}

// By the same convention, 1 accepts the edited text.
int CDlgEmissioneBuono::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    return 1;
}

// Cancelling the picker changes nothing. Otherwise one row ends up selected and in view, whether
// it was just added or already there.
void CDlgEmissioneBuono::OnBnClickedArticoliAdd(EListaArticoli lista) {
    QString codice;
    QString descrizione;
    if (!scelta_classe::Scegli(this, GetDatabase(), emissione_buono_dlg::kListeArticoli[lista].classe, codice,
                               &descrizione))
        return;
    CDorvoListCtrl* list = m_listArticoli[lista];
    // A code already listed is shown, not added again: the rule keeps each code once.
    int row = -1;
    // The search ends at the first match, because the condition also requires that row is still
    // negative.
    for (int i = 0; i < list->GetItemCount() && row < 0; ++i)
        if (list->GetItemText(i, 0) == codice)
            row = i;
    if (row < 0) {
        // A new code goes to the top, outside the sort order, until the list is loaded again.
        row = list->InsertItem(0, codice);
        list->SetItemText(row, 1, descrizione);
    }
    list->UnselectAllItems();
    list->SelectItem(row, true);
    list->EnsureVisible(row, false);
}

// Changes the list alone; the database follows when the dialog is saved. The second button, No, is
// the default, so pressing Enter by habit deletes nothing.
void CDlgEmissioneBuono::OnBnClickedArticoliDel(EListaArticoli lista) {
    CDorvoListCtrl* list = m_listArticoli[lista];
    if (list->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista."),
                      MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare gli elementi selezionati?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Runs from the bottom up because a deletion shifts the rows below it. With rows 1 and 2 of
    // four selected, 2 goes first and 1 is still at its place.
    for (int row = list->GetItemCount() - 1; row >= 0; --row)
        if (list->IsItemSelected(row))
            list->DeleteItem(row);
}

void CDlgEmissioneBuono::SaveIDCausali() {
    QList<long> chiavi;
    for (int row = 0; row < m_listCausali->GetItemCount(); ++row) {
        // The data is 0 or less where no causal stands behind the row, and such rows are not
        // saved, nor are struck-out ones. Rows with keys 7, 7, 0 and a struck-out 9 give just 7.
        const long id = long(m_listCausali->GetItemData(row, 0));
        // A causal chosen on two rows is kept once.
        if (!m_listCausali->IsItemStrikeOut(row) && id > 0 && !chiavi.contains(id))
            chiavi << id;
    }
    m_buono.SetIDCausali(chiavi);
}

// Takes the rows in display order, selected or not. It does not look for duplicates, because
// OnBnClickedArticoliAdd lets no code in twice.
QStringList CDlgEmissioneBuono::CodiciArticoli(EListaArticoli lista) const {
    QStringList codici;
    const CDorvoListCtrl* list = m_listArticoli[lista];
    for (int row = 0; row < list->GetItemCount(); ++row)
        codici << list->GetItemText(row, 0);
    return codici;
}

void CDlgEmissioneBuono::SaveIDCategorie() {
    m_buono.SetIDCategorie(CodiciArticoli(eCategorie));
}

void CDlgEmissioneBuono::SaveIDFamiglie() {
    m_buono.SetIDFamiglie(CodiciArticoli(eFamiglie));
}

void CDlgEmissioneBuono::SaveIDGruppi() {
    m_buono.SetIDGruppi(CodiciArticoli(eGruppi));
}

// Starts from the widgets, so a discount typed a moment ago is tested. Both limits are valid: 0
// and 100 pass, 100.5 is refused. Other kinds skip the test, so a leftover value in the disabled
// discount edit does not block them.
bool CDlgEmissioneBuono::CheckFields() {
    LeggiControlli();
    const Decimal& sconto = m_buono.Get_SCONTO();
    // A discount rule outside 0-100 would give away more than the sale or charge the customer:
    // refused, not only asked.
    if (m_buono.Get_F_TIPO() == 0 && (sconto < Decimal(0) || sconto > Decimal(100))) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nLo sconto (%1%) non ha un valore compreso tra 0% e 100%.")
                .arg(sconto.ToRoundedString(m_nPrecisioneSconti, LOCALE_USER_DEFAULT, false)),
            MB_ICONEXCLAMATION);
        m_editSconto->setFocus();
        return false;
    }
    return true;
}

bool CDlgEmissioneBuono::OnEventNew() {
    return Memorizza(true);
}

bool CDlgEmissioneBuono::OnEventUpdate() {
    return Memorizza(false);
}

// Common path of insert and update. The lists must be in m_buono before the transaction starts,
// because DB_AddNew and DB_Edit are called on that object and never see the controls. A failed
// check returns before anything is written.
bool CDlgEmissioneBuono::Memorizza(bool nuovo) {
    if (!CheckFields())
        return false;
    SaveIDCausali();
    SaveIDCategorie();
    SaveIDFamiglie();
    SaveIDGruppi();
    m_buono.SetDatabase(GetDatabase());
    // SetIdSocieta changes m_idSocieta and not the rule, so the company is copied again before
    // writing.
    m_buono.Set_SOCIETA_ID(m_idSocieta);
    return counter_save::SalvaInTransazione(
        *this, m_buono, [&] { return nuovo ? m_buono.DB_AddNew() : m_buono.DB_Edit(); },
        QStringLiteral("ATTENZIONE!\nSi è verificato un errore durante il salvataggio dei dati"));
}
