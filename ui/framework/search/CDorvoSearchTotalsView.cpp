#include "framework/search/CDorvoSearchTotalsView.h"

#include "controls/ImageStrip.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQuery>

IMPLEMENT_DYNAMIC(CDorvoSearchTotalsView, CDorvoSearchListFormView)

using EField = SearchViewSupport::EFieldClass;

CDorvoSearchTotalsView::CDorvoSearchTotalsView(UINT idd, int importi, int colonnaId)
    : CDorvoSearchListFormView(idd), m_nColonnaId(colonnaId), m_totali(importi, this) {}

CDorvoSearchTotalsView::~CDorvoSearchTotalsView() = default;

QComboBox* CDorvoSearchTotalsView::NuovaCombo(int id, EField classe) {
    auto* combo = new QComboBox(this);
    CDialogItem::SetID(combo, id);
    SearchViewSupport::PaintField(combo, classe);
    return combo;
}

QLineEdit* CDorvoSearchTotalsView::NuovoCampo(int id, int lunghezza, bool cifre, bool maiuscole, EField classe) {
    auto* edit = new QLineEdit(this);
    CDialogItem::SetID(edit, id);
    if (lunghezza > 0)
        edit->setMaxLength(lunghezza);
    if (cifre)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    if (maiuscole)
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString up = text.toUpper();
            if (up != text) {
                const int pos = edit->cursorPosition();
                edit->setText(up);
                edit->setCursorPosition(pos);
            }
        });
    SearchViewSupport::PaintField(edit, classe);
    return edit;
}

void CDorvoSearchTotalsView::CreaSoggetto(int idCodice, int idNome, int idSeleziona, int idCancella,
                                          EStileSoggetto stile) {
    m_editIdSoggetto = new QLineEdit(this);
    CDialogItem::SetID(m_editIdSoggetto, idCodice);
    m_editIdSoggetto->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editIdSoggetto));
    SearchViewSupport::PaintField(m_editIdSoggetto, EField::OptionalSelection);
    m_editSoggetto = new QLineEdit(this);
    CDialogItem::SetID(m_editSoggetto, idNome);
    m_editSoggetto->setReadOnly(true);
    m_btnSoggetto = new QPushButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnSoggetto, idSeleziona);
    m_btnSoggettoX = new QPushButton(QStringLiteral("X"), this);
    CDialogItem::SetID(m_btnSoggettoX, idCancella);
    if (stile == EStileSoggetto::Compatto) {
        for (QPushButton* b : {m_btnSoggetto, m_btnSoggettoX})
            b->setFixedWidth(28);
    } else {
        m_editIdSoggetto->setAlignment(Qt::AlignRight);
        m_btnSoggetto->setToolTip(QStringLiteral("Imposta il filtro di ricerca per soggetto"));
        m_btnSoggettoX->setToolTip(QStringLiteral("Reimposta il filtro di ricerca per soggetto"));
    }
    connect(m_btnSoggetto, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnSelezionaSoggetto(); }));
    connect(m_btnSoggettoX, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnDeselezionaSoggetto(); }));
    connect(m_editIdSoggetto, &QLineEdit::textChanged, this,
            CExceptionReport::Guarded(this, [this] { OnChangeIdSoggetto(); }));
}

void CDorvoSearchTotalsView::CreaPulsanteTotali(int id, bool icona) {
    m_btnTotali = new QPushButton(QStringLiteral("Totali"), this);
    CDialogItem::SetID(m_btnTotali, id);
    m_btnTotali->setCheckable(true);
    m_btnTotali->setToolTip(QStringLiteral("Visualizza/nasconde la maschera dei totali"));
    if (icona)
        CDorvoButtons::SetIcon(m_btnTotali, 11394, 16, 16);
}

void CDorvoSearchTotalsView::AggiungiSoggetto(QGridLayout* grid, int row, int column, int span) {
    auto* soggetto = new QHBoxLayout;
    soggetto->addWidget(m_editIdSoggetto);
    soggetto->addWidget(m_editSoggetto, 1);
    soggetto->addWidget(m_btnSoggetto);
    soggetto->addWidget(m_btnSoggettoX);
    grid->addWidget(new QLabel(QStringLiteral("Per soggetto"), this), row, column);
    grid->addLayout(soggetto, row, column + 1, 1, span);
}

QGridLayout* CDorvoSearchTotalsView::IniziaFiltri() {
    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    return grid;
}

void CDorvoSearchTotalsView::ChiudiFiltri(QGridLayout* grid) {
    auto* layout = qobject_cast<QBoxLayout*>(this->layout());
    layout->addLayout(grid);
    auto* buttons = SearchViewLayout::NewCommandRow(this);
    buttons->addWidget(m_btnTotali);
    SearchViewLayout::AddFound(this, buttons, &m_lblFound);
    layout->addLayout(buttons);
    layout->addWidget(&m_List, 1);
}

void CDorvoSearchTotalsView::InstallaTotali(QWidget* barra, CSearchTotals::PushFn push) {
    m_totali.SetPrecision(CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali")));
    m_pBarra = barra;
    barra->hide();
    m_pPannello = new CFloatingPane(this, m_btnTotali, barra);
    m_totali.Attach(&m_List, m_nColonnaId);
    m_totali.SetPush(std::move(push));
    m_totali.Clear();
}

void CDorvoSearchTotalsView::ImpostaImmagini(UINT bitmap) {
    m_List.RowImageList() = LoadImageStrip(bitmap, 16, 16);
}

void CDorvoSearchTotalsView::RiempiCombo(QComboBox* combo, const QString& nullo, long datoNullo,
                                         const QString& sql, const QVariantList& values) {
    combo->clear();
    if (!nullo.isNull())
        combo->addItem(nullo, qlonglong(datoNullo));
    try {
        QSqlQuery q(GetDatabase()->Connection());
        q.setForwardOnly(true);
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            throw CDatabase::MakeException(q.lastError());
        while (q.next())
            combo->addItem(q.value(1).toString(), q.value(0).toLongLong());
    } catch (const CDBException& e) {
        ShowDbError(e);
    }
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void CDorvoSearchTotalsView::RiempiSocieta() {
    RiempiCombo(m_comboSocieta, QString(), 0, QStringLiteral("SELECT ID, NOME FROM SOCIETA ORDER BY NOME"));
    const int i = m_comboSocieta->findData(qlonglong(CLoggedUser::Current().GetIDSOCIETA()));
    m_comboSocieta->setCurrentIndex(i >= 0 ? i : (m_comboSocieta->count() > 0 ? 0 : -1));
}

long CDorvoSearchTotalsView::Dato(const QComboBox* combo, long seVuota) {
    return combo && combo->currentIndex() >= 0 ? long(combo->currentData().toLongLong()) : seVuota;
}

long CDorvoSearchTotalsView::IdSocieta() const {
    return Dato(m_comboSocieta, -1);
}

long CDorvoSearchTotalsView::IdSoggettoDigitato() const {
    qlonglong id = 0;
    if (!m_editIdSoggetto || !CSearchFilter::ParseNumber(m_editIdSoggetto->text(), id) || id <= 0 ||
        id > 0x7fffffff)
        return -1;
    return long(id);
}

bool CDorvoSearchTotalsView::FiltroSoggetto(CSearchFilter& filter, const QString& colonna) {
    return FiltroSoggetto(filter, QStringList{colonna});
}

bool CDorvoSearchTotalsView::FiltroSoggetto(CSearchFilter& filter, const QStringList& colonne) {
    qlonglong id = 0;
    if (m_eSoggettoDigitato == ESoggettoDigitato::SeNominato) {
        id = IdSoggettoDigitato();
        if (id <= 0 || m_editSoggetto->text().isEmpty())
            return true;
    } else {
        const QString digitato = m_editIdSoggetto->text();
        if (digitato.trimmed().isEmpty())
            return true;
        if (!CSearchFilter::ParseNumber(digitato, id)) {
            CMessageBoxUtility::AfxMessageBox(this, CSearchFilter::NotANumber(QStringLiteral("Per soggetto")),
                                              MB_ICONEXCLAMATION);
            return false;
        }
    }
    // One column: "C = ?"; several: "( C1 = ? ) OR ( C2 = ? )", the id bound to each.
    QStringList condizioni;
    QVariantList valori;
    for (const QString& colonna : colonne) {
        condizioni << colonna + QStringLiteral(" = ?");
        valori << id;
    }
    if (condizioni.size() > 1)
        filter.Add(QStringLiteral("( ") + condizioni.join(QStringLiteral(" ) OR ( ")) + QStringLiteral(" )"),
                   valori);
    else if (!condizioni.isEmpty())
        filter.Add(condizioni.first(), valori);
    return true;
}

void CDorvoSearchTotalsView::OnDeselezionaSoggetto() {
    m_editIdSoggetto->clear();
    m_editSoggetto->clear();
}

void CDorvoSearchTotalsView::OnChangeIdSoggetto() {
    // A pasted text that is no number looks nothing up: the name stays empty, and the search
    // ignores it or refuses it as m_eSoggettoDigitato says.
    m_editSoggetto->clear();
    const long id = IdSoggettoDigitato();
    if (id <= 0 || !GetDatabase())
        return;
    try {
        QSqlQuery q(GetDatabase()->Connection());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"));
        q.bindValue(0, qlonglong(id));
        if (!q.exec())
            throw CDatabase::MakeException(q.lastError());
        if (q.next())
            m_editSoggetto->setText(q.value(0).toString());
    } catch (const CDBException& e) {
        ShowDbError(e);
    }
}

long CDorvoSearchTotalsView::IdRiga(int row) const {
    return m_List.CtrlItem(row) ? long(m_List.GetItemData(row, m_nColonnaId)) : -1;
}

void CDorvoSearchTotalsView::MostraNuovo(long id) {
    m_List.EnsureAllRows();
    AggiornaRiga(0, id, true);
    if (IdRiga(0) == id)
        SelectOnly(0);
}

void CDorvoSearchTotalsView::MostraModificato(int row, long id) {
    AggiornaRiga(row, id, false);
    SelectOnly(row);
}

void CDorvoSearchTotalsView::TogliRiga(int row) {
    m_totali.RemoveRow(IdRiga(row));
    m_List.UnselectItem(row, false);
    m_List.DeleteItem(row);
    m_totali.Push();
}

void CDorvoSearchTotalsView::Svuota() {
    m_List.StopReading();
    m_totali.Clear();
    m_List.DeleteAllItems();
}

void CDorvoSearchTotalsView::OnDestroy() {
    if (m_pPannello)
        m_pPannello->Destroy();
    m_pBarra = nullptr;
    CDorvoSearchListFormView::OnDestroy();
}
