/*
 * Edits one lot through m_lotto, which holds the data while the widgets show it. OnEventPreLoad
 * prepares the fields for the operation, OnEventLoad reads the lot or numbers a new one, and
 * DoDataExchange moves values between lot and widgets in both directions. Between exchanges the
 * handlers write the user's changes straight into m_lotto and refresh what depends on them: code,
 * expiry, days and stock. m_bImpostando is raised while the program itself writes a field, so that
 * the change signals of dates and quantities do not run the handlers again. Saving passes through
 * ControllaCampi before the database is touched.
 */
#include "warehouse/articles/CDlgLotto.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/articles/ScegliArticoli.h"
#include "warehouse/causals/CausaleUi.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

IMPLEMENT_DYNAMIC(CDlgLotto, CDorvoFormDialog)

namespace lot_dialog {

// Returns the same pointer with its concrete type, so that creating a widget, giving it its id and
// storing it in a typed member fit in one expression.
template <class T> T* ConIdLotto(T* widget, int id) {
    CDialogItem::SetID(widget, id);
    return widget;
}

// The pattern also accepts empty text, which ScadenzaDaGiorni reads as no expiry. The validator
// filters typing; setText bypasses it.
QLineEdit* EditCifre(QWidget* parent, int id, Qt::Alignment align) {
    auto* edit = ConIdLotto(new QLineEdit(parent), id);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setAlignment(align);
    return edit;
}

QLineEdit* EditSolaLettura(QWidget* parent, int id) {
    auto* edit = ConIdLotto(new QLineEdit(parent), id);
    edit->setReadOnly(true);
    return edit;
}

// Whole days from one date to another, truncated toward zero.
long GiorniTra(const COleDateTime& da, const COleDateTime& a) {
    // 0.9 days gives 0 and so does -0.4, while -1.2 gives -1: a difference shorter than one day
    // never makes the span negative.
    return static_cast<long>(std::trunc(a - da));
}

} // namespace lot_dialog

using namespace lot_dialog;

CDlgLotto::CDlgLotto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_lotto(database), m_giacenza(0) {
    setWindowTitle(QStringLiteral("lotto"));

    m_editAnno = EditCifre(this, IDC_LOTTO_ANNO, Qt::AlignCenter);
    m_editNumero = EditCifre(this, IDC_LOTTO_NUMERO, Qt::AlignCenter);
    // Click focus keeps the Tab key out of this field, whose number is proposed by
    // GeneraNumeroLotto.
    m_editNumero->setFocusPolicy(Qt::ClickFocus);
    m_editCheck = EditSolaLettura(this, IDC_LOTTO_CHECK);
    m_editCodice = EditSolaLettura(this, IDC_LOTTO_CODICE);
    m_editCodiceFornitore = ConIdLotto(new QLineEdit(this), IDC_LOTTO_CODICE_FORNITORE);
    m_editCodiceFornitore->setMaxLength(100);
    m_editCodiceFornitore->setFocusPolicy(Qt::ClickFocus);
    m_editArticoloId = EditSolaLettura(this, IDC_LOTTO_ARTICOLO_ID);
    m_editArticoloDescrizione = EditSolaLettura(this, IDC_LOTTO_ARTICOLO_DESCRIZIONE);
    m_btnArticoloSel = ConIdLotto(FormFields::NewPickButton(this), IDC_LOTTO_ARTICOLO_SEL);
    m_dataCreazione = ConIdLotto(new QDateTimeEdit(this), IDC_LOTTO_DATA_CREAZIONE);
    m_dataCreazione->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dataCreazione->setCalendarPopup(true);
    m_dataCreazione->setAlignment(Qt::AlignRight);
    // Not part of the data exchange: ImpostaGiorni writes its text and ScadenzaDaGiorni reads it.
    m_editGiorni = EditCifre(this, IDC_LOTTO_GIORNI, Qt::AlignRight);
    m_dataScadenza = ConIdLotto(new CDateTimeCtrlVuoto(this), IDC_LOTTO_DATA_SCADENZA);
    m_dataScadenza->SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_editCaricata = ConIdLotto(new CDecimalNumEdit(this), IDC_LOTTO_QT_CARICATA);
    m_editScaricata = ConIdLotto(new CDecimalNumEdit(this), IDC_LOTTO_QT_SCARICATA);
    m_editGiacenza = ConIdLotto(new CDecimalNumEdit(this), IDC_LOTTO_QT_GIACENZA);
    m_editGiacenza->setReadOnly(true);
    m_cmbStato = ConIdLotto(new CExtComboBox(this), IDC_LOTTO_STATO);

    auto* layout = new QVBoxLayout(this);
    auto* codice = new QGridLayout;
    const struct {
        const char* testo;
        QWidget* campo;
    } celle[] = {
        {"Anno", m_editAnno}, {"Numero", m_editNumero}, {"Check", m_editCheck}, {"Codice", m_editCodice}};
    // One column per cell, caption in row 0 and field in row 1. The bound must follow the number
    // of entries in celle.
    for (int i = 0; i < 4; ++i) {
        codice->addWidget(new QLabel(QString::fromLatin1(celle[i].testo), this), 0, i);
        codice->addWidget(celle[i].campo, 1, i);
    }
    layout->addLayout(codice);
    auto* fornitore = new QFormLayout;
    fornitore->addRow(QStringLiteral("Codice lotto del fornitore"), m_editCodiceFornitore);
    layout->addLayout(fornitore);

    auto* articolo = new QGroupBox(QStringLiteral("Articolo"), this);
    // Adding a widget to the group's layout moves it from the dialog to the group box, which then
    // owns it.
    auto* rigaArticolo = new QHBoxLayout(articolo);
    rigaArticolo->addWidget(m_editArticoloId, 1);
    rigaArticolo->addWidget(m_editArticoloDescrizione, 3);
    rigaArticolo->addWidget(m_btnArticoloSel);
    layout->addWidget(articolo);

    auto* date = new QFormLayout;
    date->addRow(QStringLiteral("Data creazione"), m_dataCreazione);
    date->addRow(QStringLiteral("Giorni scad."), m_editGiorni);
    date->addRow(QStringLiteral("Data scadenza"), m_dataScadenza);
    date->addRow(QStringLiteral("Qt Caricata"), m_editCaricata);
    date->addRow(QStringLiteral("Qt Scaricata"), m_editScaricata);
    date->addRow(QStringLiteral("Qt Giacenza"), m_editGiacenza);
    date->addRow(QStringLiteral("Stato"), m_cmbStato);
    layout->addLayout(date);
    ButtonRows::AddOkCancel(this, layout);

    // An exception must not leave a slot and travel through Qt's event loop, so each handler is
    // wrapped here before it is connected.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // Only the user's changes run the handlers: the data exchange writes the fields quietly.
    connect(m_editAnno, &QLineEdit::textEdited, this, guard([this] { OnEnChangeAnno(); }));
    // QLineEdit emits textEdited for typing and not for setText, so these text handlers need no
    // m_bImpostando test.
    connect(m_editNumero, &QLineEdit::textEdited, this, guard([this] { OnEnChangeNumero(); }));
    connect(m_editGiorni, &QLineEdit::textEdited, this, guard([this] { OnEnChangeGiorni(); }));
    // dateTimeChanged is also emitted when the program sets the date, hence the flag test; without
    // it, showing a loaded lot would recompute its expiry from the days field.
    connect(m_dataCreazione, &QDateTimeEdit::dateTimeChanged, this, guard([this] {
                if (!m_bImpostando)
                    OnDataCreazioneCambiata();
            }));
    connect(m_dataScadenza, &CDateTimeCtrlVuoto::changed, this, guard([this] {
                if (!m_bImpostando)
                    OnDataScadenzaCambiata();
            }));
    // Both quantities share one handler because the stock depends on the pair.
    for (CDecimalNumEdit* edit : {m_editCaricata, m_editScaricata})
        connect(edit, &CDecimalNumEdit::changed, this, guard([this] {
                    if (!m_bImpostando)
                        OnQuantitaCambiata();
                }));
    connect(m_btnArticoloSel, &QPushButton::clicked, this, guard([this] { OnArticoloSel(); }));
}

CDlgLotto::~CDlgLotto() = default;

void CDlgLotto::DoDataExchange(CDataExchange* pDX) {
    // Raised for the whole exchange and put back to its earlier value on every exit, exceptions
    // included, so that nested uses do not lower it too soon.
    QScopedValueRollback<bool> quiet(m_bImpostando, true);
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editAnno, m_lotto.Ref_ANNO());
    DDX_Text(pDX, m_editNumero, m_lotto.Ref_NUMERO());
    DDX_Text(pDX, m_editCheck, m_lotto.Ref_CHECK_DIGIT());
    DDX_DateTimeCtrl(pDX, m_dataCreazione, m_lotto.Ref_DATA_CREAZIONE());
    DDX_DateTimeCtrl(pDX, m_dataScadenza, m_lotto.Ref_DATA_SCADENZA());
    DDX_Text(pDX, m_editArticoloId, m_lotto.Ref_ARTICOLO_ID());
    DDX_Text(pDX, m_editArticoloDescrizione, m_lotto.Ref_ARTICOLO_DESCRIZIONE());
    DDX_Text(pDX, m_editCodiceFornitore, m_lotto.Ref_CODICE_FORNITORE());
    // The quantities pass through local copies and reach the lot by its setters, in the saving
    // direction only.
    Decimal caricata = m_lotto.Get_QUANTITA_CARICATA();
    Decimal scaricata = m_lotto.Get_QUANTITA_SCARICATA();
    DDX_DecimalNumEditControl(pDX, m_editCaricata, caricata);
    DDX_DecimalNumEditControl(pDX, m_editScaricata, scaricata);
    DDX_DecimalNumEditControl(pDX, m_editGiacenza, m_giacenza);
    DDX_CBDataLongControl(pDX, m_cmbStato, m_lotto.Ref_F_CHIUSO());
    if (pDX->m_bSaveAndValidate) {
        m_lotto.Set_QUANTITA_CARICATA(caricata);
        m_lotto.Set_QUANTITA_SCARICATA(scaricata);
    }
}

void CDlgLotto::ImpostaGiorni(const QString& testo) {
    m_editGiorni->setText(testo);
}

bool CDlgLotto::OnEventPreLoad() {
    // The year of an existing lot stays fixed: read-only and out of the focus order. In the other
    // operations the field takes up to four digits.
    if (GetOperation() == eOperationModify) {
        m_editAnno->setReadOnly(true);
        m_editAnno->setFocusPolicy(Qt::NoFocus);
    } else {
        m_editAnno->setMaxLength(4);
    }
    m_editNumero->setMaxLength(8);
    m_cmbStato->ResetContent();
    // The exchange works with the item data, 0 for open and 1 for closed, so these numbers must
    // match the lot's flag.
    m_cmbStato->SetItemData(m_cmbStato->AddString(QStringLiteral("Lotto APERTO")), 0);
    m_cmbStato->SetItemData(m_cmbStato->AddString(QStringLiteral("Lotto CHIUSO")), 1);
    // setText does not emit textEdited, so the handler is called by hand to derive the expiry;
    // with a valid creation date, 0 days means the same day. For an existing lot OnEventLoad then
    // replaces the days with the stored span.
    ImpostaGiorni(QStringLiteral("0"));
    OnEnChangeGiorni();
    // Read before the Init calls that need it, and kept for the rounding in OnQuantitaCambiata.
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(GetDatabase(), kPrecisioneQuantita);
    m_editCaricata->Init(m_giacenza, m_nPrecisioneQuantita, false);
    m_editScaricata->Init(m_giacenza, m_nPrecisioneQuantita, false);
    m_editGiacenza->Init(m_giacenza, m_nPrecisioneQuantita, true);
    if (GetOperation() == eOperationInsert) {
        m_editCaricata->setEnabled(false);
        m_editScaricata->setEnabled(false);
    }
    CausaleUi::Colora(m_editCodiceFornitore, CausaleUi::FacoltativoEdit());
    return true;
}

bool CDlgLotto::OnEventLoad() {
    // A failed load returns false at once and leaves the days and code fields as they were.
    if (GetOperation() != eOperationInsert) {
        if (!m_lotto.DB_Load())
            return false;
        // The days show the stored span, so that a new creation date moves the expiry with it;
        // a lot without expiry shows none.
        const COleDateTime& creazione = m_lotto.Get_DATA_CREAZIONE();
        const COleDateTime& scadenza = m_lotto.Get_DATA_SCADENZA();
        // An expiry 15 days after the creation writes 15; one that lies a day or more before it
        // leaves the text empty, like a missing date.
        if (scadenza.GetStatus() == COleDateTime::valid && creazione.GetStatus() == COleDateTime::valid &&
            GiorniTra(creazione, scadenza) >= 0)
            ImpostaGiorni(QString::number(GiorniTra(creazione, scadenza)));
        else
            ImpostaGiorni(QString());
    } else {
        // The number is generated first, so that the code shown below already contains it.
        m_lotto.GeneraNumeroLotto();
    }
    // The code has no line in DoDataExchange, so it is written here; m_giacenza reaches its field
    // with the next exchange.
    m_editCodice->setText(m_lotto.Get_CODICE());
    m_giacenza = m_lotto.Get_GIACENZA();
    return true;
}

// Both texts are read back from the lot, so call this after the new year or number has been stored
// there.
void CDlgLotto::MostraCodice() {
    m_editCodice->setText(m_lotto.Get_CODICE());
    m_editCheck->setText(m_lotto.Get_CHECK_DIGIT());
}

// Runs at each keystroke, so an incomplete year is numbered too. The year must be stored before
// GeneraNumeroLotto, which numbers within it, and the new number replaces whatever was typed in
// that field.
void CDlgLotto::OnEnChangeAnno() {
    m_lotto.Set_ANNO(m_editAnno->text());
    m_lotto.GeneraNumeroLotto();
    QString numero;
    m_lotto.Get_NUMERO(numero, false);
    m_editNumero->setText(numero);
    MostraCodice();
}

void CDlgLotto::OnEnChangeNumero() {
    m_lotto.Set_NUMERO(m_editNumero->text());
    MostraCodice();
}

// Empty or unreadable days fail the conversion and leave the expiry null, as does an invalid
// creation date. Otherwise the days are added as whole units of COleDateTime: 10 January plus 30
// gives 9 February.
void CDlgLotto::ScadenzaDaGiorni() {
    bool ok = false;
    const qulonglong giorni = m_editGiorni->text().trimmed().toULongLong(&ok);
    COleDateTime scadenza;
    scadenza.SetStatus(COleDateTime::null);
    if (ok && m_lotto.Get_DATA_CREAZIONE().GetStatus() == COleDateTime::valid)
        scadenza = m_lotto.Get_DATA_CREAZIONE() + double(giorni);
    m_lotto.Set_DATA_SCADENZA(scadenza);
    // Without the flag, setting the widget could start OnDataScadenzaCambiata, which would rewrite
    // the days while they are being typed.
    QScopedValueRollback<bool> quiet(m_bImpostando, true);
    m_dataScadenza->SetTime(scadenza);
}

void CDlgLotto::OnEnChangeGiorni() {
    ScadenzaDaGiorni();
}

// The days stay and the expiry moves: a creation date one week later gives an expiry one week
// later.
void CDlgLotto::OnDataCreazioneCambiata() {
    m_lotto.Set_DATA_CREAZIONE(COleDateTime(m_dataCreazione->dateTime()));
    ScadenzaDaGiorni();
}

void CDlgLotto::OnDataScadenzaCambiata() {
    COleDateTime scelta;
    m_dataScadenza->GetTime(scelta);
    if (scelta.GetStatus() != COleDateTime::valid) {
        // Unticked: no expiry, and no days either.
        m_lotto.Set_DATA_SCADENZA(scelta);
        ImpostaGiorni(QString());
        return;
    }
    // A span of zero or more is accepted and becomes the new days. A negative one is refused by
    // rebuilding the expiry from the days still in the field; if that field is empty, the expiry
    // becomes null.
    const long giorni = GiorniTra(m_lotto.Get_DATA_CREAZIONE(), scelta);
    if (giorni >= 0) {
        m_lotto.Set_DATA_SCADENZA(scelta);
        ImpostaGiorni(QString::number(giorni));
    } else {
        ScadenzaDaGiorni();
    }
}

void CDlgLotto::OnQuantitaCambiata() {
    m_editCaricata->Update(true);
    m_editScaricata->Update(true);
    m_lotto.Set_QUANTITA_CARICATA(Rounded(m_editCaricata->Get_Number(), m_nPrecisioneQuantita));
    m_lotto.Set_QUANTITA_SCARICATA(Rounded(m_editScaricata->Get_Number(), m_nPrecisioneQuantita));
    // Taken from the rounded quantities, so that the three figures agree at the configured
    // precision: 12 loaded and 4.5 unloaded leave 7.5. The result can be below zero.
    m_giacenza = m_lotto.Get_QUANTITA_CARICATA() - m_lotto.Get_QUANTITA_SCARICATA();
    QScopedValueRollback<bool> quiet(m_bImpostando, true);
    m_editGiacenza->Set_Number(m_giacenza);
}

void CDlgLotto::OnArticoloSel() {
    QString codice;
    QString descrizione;
    // Cancelling the choice keeps the present article.
    if (!ScegliArticolo(this, GetDatabase(), &codice, &descrizione))
        return;
    m_lotto.Set_ARTICOLO_ID(codice);
    m_lotto.Set_ARTICOLO_DESCRIZIONE(descrizione);
    // The fields are written as well as the lot, otherwise the next saving exchange would copy the
    // old texts back over the choice.
    m_editArticoloId->setText(codice);
    m_editArticoloDescrizione->setText(descrizione);
}

// Works on m_lotto and not on the widgets, so their values must already have been exchanged.
bool CDlgLotto::ControllaCampi() {
    const COleDateTime& creazione = m_lotto.Get_DATA_CREAZIONE();
    const COleDateTime& scadenza = m_lotto.Get_DATA_SCADENZA();
    // -1 stands for a missing creation date and differs from any real year, so that case asks the
    // question too. No is the default button; Yes lets the remaining checks go on.
    const long annoCreazione = creazione.GetStatus() == COleDateTime::valid ? creazione.GetYear() : -1;
    if (annoCreazione != m_lotto.Get_ANNO() &&
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'anno del lotto è diverso\ndall'anno della data di "
                                     "creazione.\n\nSicuri di voler continuare?"),
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) != IDYES) {
        m_dataCreazione->setFocus();
        return false;
    }
    // Equal dates pass, which is the case of 0 days. The check is skipped when either date is
    // missing.
    if (creazione.GetStatus() == COleDateTime::valid && scadenza.GetStatus() == COleDateTime::valid &&
        creazione > scadenza) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nLa data di scadenza è antecedente a quella di creazione."),
            MB_ICONEXCLAMATION);
        m_dataScadenza->setFocus();
        return false;
    }
    // An article code made of blanks counts as none.
    if (m_lotto.Get_ARTICOLO_ID().trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare l'articolo per il lotto."),
                      MB_ICONEXCLAMATION);
        m_btnArticoloSel->setFocus();
        return false;
    }
    return true;
}

bool CDlgLotto::OnEventNew() {
    // The order of the two operands matters: a refused check returns false before any insert.
    return ControllaCampi() && m_lotto.DB_AddNew();
}

bool CDlgLotto::OnEventUpdate() {
    return ControllaCampi() && m_lotto.DB_Edit();
}
