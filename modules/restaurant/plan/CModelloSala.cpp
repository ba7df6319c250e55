/*
 * Turns the table and graphic-object rows of one room into diagram entities, and writes their
 * drawings back. The entities live in a container the caller supplies, while an index from table
 * number to entity lets the periodic state refresh recolour tables without rebuilding the plan.
 * Loading fills the container from two queries, then finds places for tables with no stored
 * drawing, then rebuilds the index. Any code that adds or removes entities has to keep that index
 * in step, since it holds plain pointers. Database exceptions pass to the caller, except during
 * loading, where they go to a callback.
 */
#include "restaurant/plan/CModelloSala.h"

#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CNoWaitWrite.h"
#include "restaurant/COggettoGraficoSet.h"
#include "restaurant/CTavoloComandaCompletaSet.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/CTavoloSet.h"
#include "restaurant/diagram/CDiagramEntityContainer.h"
#include "restaurant/diagram/CDiagramMuro.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/rooms/Sale.h"

#include <QRectF>
#include <algorithm>

namespace {

// Default sizes in diagram units, applied where an entity has no right or bottom edge yet.
constexpr double kLarghezzaTavolo = 100;
constexpr double kAltezzaTavolo = 60;
constexpr double kLarghezzaMuro = 20;
constexpr double kAltezzaMuro = 100;

} // namespace

CModelloSala::CModelloSala(CDatabase* database, CDiagramEntityContainer& entita)
    : m_pDatabase(database), m_entita(entita) {}

// The type is the text before the first semicolon; the whole text then goes to that type's own
// parser. An unknown or empty type gives null, so callers must test the result, and they own the
// entity until it is added to the container.
CDiagramEntity* CModelloSala::CreaEntita(const QString& testo) {
    const QString tipo = testo.section(QLatin1Char(';'), 0, 0);
    if (tipo == CDiagramTavolo::GetTypeString())
        return CDiagramTavolo::CreateFromString(testo);
    if (tipo == CDiagramMuro::GetTypeString())
        return CDiagramMuro::CreateFromString(testo);
    return nullptr;
}

// The two loads are caught separately, so a failure reading tables still lets the walls appear,
// and the callback may run twice. Rows read before a failure stay on the plan.
void CModelloSala::Carica(const std::function<void(const CDBException&)>& errore) {
    // The index is emptied before the container so that it never points at entities that have been
    // removed.
    m_indice.clear();
    m_entita.RemoveAll();
    QList<CDiagramEntity*> senzaPosto;
    try {
        CaricaTavoli(senzaPosto);
    } catch (const CDBException& e) {
        errore(e);
    }
    try {
        CaricaOggettiGrafici();
    } catch (const CDBException& e) {
        errore(e);
    }
    // Placing waits until the walls are loaded, so that they count as obstacles. Tables still
    // waiting their turn are ignored, because they all sit at the default position; those already
    // placed do count. With three such tables, the first ignores the second and third, and the
    // third ignores none.
    for (int i = 0; i < senzaPosto.size(); ++i)
        PostoLibero(senzaPosto[i], senzaPosto.mid(i + 1));
    RicostruisciIndice();
}

void CModelloSala::CaricaTavoli(QList<CDiagramEntity*>& senzaPosto) {
    // With no room chosen nothing is read, and the plan stays empty.
    if (m_lSala <= 0)
        return;
    CTavoloCompletoSet tavoli(m_pDatabase);
    tavoli.m_strFilter = QStringLiteral("SALA_ID = ?");
    tavoli.setFilterParams({qlonglong(m_lSala)});
    // The order also decides who is placed first: among tables without a drawing, the lowest
    // number gets the first free cell.
    tavoli.m_strSort = QStringLiteral("TAVOLO_NUMERO");
    tavoli.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !tavoli.IsEOF(); tavoli.MoveNext()) {
        CDiagramEntity* tavolo = AggiungiTavolo(tavoli, false);
        if (tavolo && tavoli.m_TAVOLO_PARAMETRI.isEmpty())
            senzaPosto.append(tavolo);
    }
}

void CModelloSala::CaricaOggettiGrafici() {
    if (m_lSala <= 0)
        return;
    COggettoGraficoSet oggetti(m_pDatabase);
    oggetti.m_strFilter = QStringLiteral("ID_SALA = ?");
    oggetti.setFilterParams({qlonglong(m_lSala)});
    oggetti.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !oggetti.IsEOF(); oggetti.MoveNext())
        AggiungiOggettoGrafico(oggetti);
}

// Adds the entity for one joined row. With sistema true a table without a drawing is placed at
// once; the full load passes false and places such tables itself later.
CDiagramEntity* CModelloSala::AggiungiTavolo(const CTavoloCompletoSet& riga, bool sistema) {
    // A bare type string produces a table with its default drawing.
    const QString testo =
        riga.m_TAVOLO_PARAMETRI.isEmpty() ? CDiagramTavolo::GetTypeString() : riga.m_TAVOLO_PARAMETRI;
    CDiagramEntity* entity = CreaEntita(testo);
    // A drawing text that describes something other than a table is discarded and the row yields
    // null.
    auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity);
    if (!tavolo) {
        delete entity;
        return nullptr;
    }
    tavolo->SetTavolo(riga.m_TAVOLO_NUMERO);
    tavolo->SetSala(riga.m_SALA_ID);
    tavolo->SetCoperti(riga.m_TAVOLO_MAX_COPERTI);
    // A null state becomes -1 and drops the colour too. AggiornaStati uses the same mapping, so an
    // unchanged table compares equal at the next refresh.
    const bool senzaStato = riga.IsFieldNull(&riga.m_STATO_TAVOLO_ID);
    tavolo->SetStato(senzaStato ? -1 : riga.m_STATO_TAVOLO_ID);
    tavolo->SetBkColor(senzaStato || riga.IsFieldNull(&riga.m_STATO_TAVOLO_COLORE)
                           ? CDiagramTavolo::kNessunColore
                           : riga.m_STATO_TAVOLO_COLORE);
    // An edge of exactly 0 means not set, and each edge is tested on its own: left 250 with right
    // 0 gives right 350. This has to precede PostoLibero, which takes the size from the edges.
    if (tavolo->GetRight() == 0)
        tavolo->SetRight(tavolo->GetLeft() + kLarghezzaTavolo);
    if (tavolo->GetBottom() == 0)
        tavolo->SetBottom(tavolo->GetTop() + kAltezzaTavolo);
    m_entita.Add(tavolo);
    if (sistema && riga.m_TAVOLO_PARAMETRI.isEmpty())
        PostoLibero(tavolo);
    m_indice.insert(tavolo->GetTavolo(), tavolo);
    return tavolo;
}

// Reads a single table back from its database row, so the row must exist first; null when it does
// not or when its drawing is not a table's.
CDiagramEntity* CModelloSala::AggiungiTavolo(long numero) {
    CTavoloCompletoSet tavoli(m_pDatabase);
    tavoli.m_strFilter = QStringLiteral("(SALA_ID = ?) AND (TAVOLO_NUMERO = ?)");
    tavoli.setFilterParams({qlonglong(m_lSala), qlonglong(numero)});
    tavoli.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    return tavoli.IsEOF() ? nullptr : AggiungiTavolo(tavoli, true);
}

CDiagramEntity* CModelloSala::AggiungiOggettoGrafico(const COggettoGraficoSet& riga) {
    CDiagramEntity* entity = CreaEntita(riga.m_PARAMETRI);
    if (!entity)
        return nullptr;
    if (entity->GetRight() == 0)
        entity->SetRight(entity->GetLeft() + kLarghezzaMuro);
    if (entity->GetBottom() == 0)
        entity->SetBottom(entity->GetTop() + kAltezzaMuro);
    m_entita.Add(entity);
    return entity;
}

// The new wall exists only in the container until Salva writes it; it is not moved to a free
// place.
CDiagramEntity* CModelloSala::AggiungiMuro() {
    CDiagramEntity* muro = CreaEntita(CDiagramMuro::GetTypeString());
    if (!muro)
        return nullptr;
    muro->SetRight(muro->GetLeft() + kLarghezzaMuro);
    muro->SetBottom(muro->GetTop() + kAltezzaMuro);
    m_entita.Add(muro);
    return muro;
}

// Rebuilding the index, rather than dropping one key, lets another entity with the same table
// number take over the entry.
void CModelloSala::Rimuovi(CDiagramEntity* entity) {
    m_entita.Remove(entity);
    RicostruisciIndice();
}

void CModelloSala::RicostruisciIndice() {
    m_indice.clear();
    // When two entities share a number the first in the container wins; a plain insert would keep
    // the last.
    for (int i = 0; i < m_entita.GetSize(); ++i)
        if (auto* t = dynamic_cast<CDiagramTavolo*>(m_entita.GetAt(i));
            t && !m_indice.contains(t->GetTavolo()))
            m_indice.insert(t->GetTavolo(), t);
}

// Tries the cells of a grid row by row from the top left and moves the entity to the first free
// one, keeping its size. If no cell is free within the limit of tries, the entity stays where it
// was.
void CModelloSala::PostoLibero(CDiagramEntity* entity, const QList<CDiagramEntity*>& ignora) const {
    const double larghezza = entity->GetRight() - entity->GetLeft();
    const double altezza = entity->GetBottom() - entity->GetTop();
    constexpr double kMargine = 10;
    constexpr double kSpazio = 20;
    const double passoX = larghezza + kSpazio;
    const double passoY = altezza + kSpazio;
    const double ampiezza = m_larghezza;
    // For a 100 by 60 table the steps are 120 and 80; a width of 800 gives int(790 / 120) = 6
    // columns, so n = 7 falls at left 130, top 90. A width no larger than the entity falls back to
    // 8 columns, and the minimum of 1 keeps the division below valid.
    const int colonne = std::max(1, ampiezza > larghezza ? int((ampiezza - kMargine) / passoX) : 8);
    const auto libero = [&](double left, double top) {
        const QRectF posto(QPointF(left, top), QPointF(left + larghezza, top + altezza));
        for (int i = 0; i < m_entita.GetSize(); ++i) {
            CDiagramEntity* altro = m_entita.GetAt(i);
            if (altro == entity || ignora.contains(altro))
                continue;
            const QRectF occupato(QPointF(altro->GetLeft(), altro->GetTop()),
                                  QPointF(altro->GetRight(), altro->GetBottom()));
            // Growing the obstacle by 1 on each side rejects gaps smaller than 1 and gives a
            // zero-thickness wall an area, without which QRectF would report no intersection.
            if (posto.intersects(occupato.adjusted(-1, -1, 1, 1)))
                return false;
        }
        return true;
    };
    for (int n = 0; n < 100000; ++n) {
        const double left = kMargine + (n % colonne) * passoX;
        const double top = kMargine + (n / colonne) * passoY;
        if (libero(left, top)) {
            entity->SetRect(left, top, left + larghezza, top + altezza);
            return;
        }
    }
}

// Touches only state and colour, leaving positions being edited alone. Rows whose table is not on
// the plan are skipped, and the count covers only tables that really changed, so 0 means nothing
// needs redrawing for this refresh.
int CModelloSala::AggiornaStati() {
    int cambiati = 0;
    CTavoloCompletoSet tavoli(m_pDatabase);
    tavoli.m_strFilter = QStringLiteral("SALA_ID = ?");
    tavoli.setFilterParams({qlonglong(m_lSala)});
    tavoli.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !tavoli.IsEOF(); tavoli.MoveNext()) {
        if (tavoli.m_SALA_ID != m_lSala)
            continue;
        CDiagramTavolo* tavolo = m_indice.value(tavoli.m_TAVOLO_NUMERO);
        if (!tavolo)
            continue;
        const bool senzaStato = tavoli.IsFieldNull(&tavoli.m_STATO_TAVOLO_ID);
        const long stato = senzaStato ? -1 : tavoli.m_STATO_TAVOLO_ID;
        const long colore = senzaStato || tavoli.IsFieldNull(&tavoli.m_STATO_TAVOLO_COLORE)
                                ? CDiagramTavolo::kNessunColore
                                : tavoli.m_STATO_TAVOLO_COLORE;
        if (tavolo->GetStato() == stato && tavolo->GetBkColor() == colore)
            continue;
        tavolo->SetStato(stato);
        tavolo->SetBkColor(colore);
        ++cambiati;
    }
    return cambiati;
}

void CModelloSala::ReimpostaStati() {
    ExecuteNoWait(*m_pDatabase, QStringLiteral("{call P_REIMPOSTA_STATO_TAVOLI(?)}"), {qlonglong(m_lSala)});
}

bool CModelloSala::IsConflitto(const CDBException& e) {
    // The engine's own text is preferred and lowercased, so the English phrases match in any case.
    // The Italian message is looked for in m_strError with its original capitals, since testo may
    // hold the other text.
    const QString testo = (e.m_strEngineError.isEmpty() ? e.m_strError : e.m_strEngineError).toLower();
    return e.m_nRetCode == -913 || e.m_nRetCode == -901 || testo.contains(QLatin1String("lock conflict")) ||
           testo.contains(QLatin1String("update conflicts")) || testo.contains(QLatin1String("deadlock")) ||
           e.m_strError.contains(QLatin1String("Un altro utente sta modificando"));
}

// Fields of dati are written only for rows found, so the caller should pass a freshly initialised
// structure. The table and its ticket are read separately, and either may be missing.
void CModelloSala::LeggiDatiTavolo(long sala, long numero, DatiTavolo& dati) const {
    CTavoloCompletoSet tavolo(m_pDatabase);
    tavolo.m_strFilter = QStringLiteral(" (SALA_ID = ?) AND (TAVOLO_NUMERO = ?)");
    tavolo.setFilterParams({qlonglong(sala), qlonglong(numero)});
    tavolo.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!tavolo.IsEOF()) {
        dati.tavoloTrovato = true;
        dati.numero = tavolo.m_TAVOLO_NUMERO;
        dati.posti = tavolo.m_TAVOLO_MAX_COPERTI;
        // A null state reads as 0 here, unlike the -1 kept on the entities.
        dati.stato = tavolo.IsFieldNull(&tavolo.m_STATO_TAVOLO_ID) ? 0 : tavolo.m_STATO_TAVOLO_ID;
        dati.descrizioneStato = tavolo.m_STATO_TAVOLO_DESCRIZIONE;
        dati.icona = tavolo.IsFieldNull(&tavolo.m_STATO_TAVOLO_ICONA) ? -1 : int(tavolo.m_STATO_TAVOLO_ICONA);
    }
    CTavoloComandaCompletaSet comanda(m_pDatabase);
    comanda.m_strFilter = QStringLiteral(" (ID_SALA = ?) AND (NUMERO_TAVOLO = ?) AND (STATO_COMANDA_ID = ?)");
    comanda.setFilterParams({qlonglong(sala), qlonglong(numero), 1});
    // Should several tickets match, the one started last is shown.
    comanda.m_strSort = QStringLiteral("DATA_INIZIO DESC");
    comanda.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!comanda.IsEOF()) {
        dati.comandaTrovata = true;
        dati.cameriere = comanda.m_CAMERIERE_COGNOME + QLatin1Char(' ') + comanda.m_CAMERIERE_NOME;
        dati.comanda = comanda.m_ID;
        dati.ricevuta = comanda.m_F_RICEVUTA;
        dati.statoComanda = comanda.m_STATO_COMANDA_DESCRIZIONE;
        dati.coperti = comanda.m_NUMERO_COPERTI;
    }
}

long CModelloSala::ComandeAperte(long numero) const {
    return Sale::TavoloConComandaAperta(m_pDatabase, m_lSala, numero);
}

void CModelloSala::Salva() {
    // The deletion and all rewrites form one unit, so a failure midway does not leave the room
    // without its walls.
    CAllOrNothingWrite::Run(m_pDatabase, [this] {
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM OGGETTO_GRAFICO WHERE ID_SALA = ?"),
                                {qlonglong(m_lSala)});
        COggettoGraficoSet oggetti(m_pDatabase);
        CTavoloSet tavoli(m_pDatabase);
        const int conteggio = m_entita.GetSize();
        for (int i = 0; i < conteggio; ++i) {
            CDiagramEntity* entity = m_entita.GetAt(i);
            if (!entity)
                continue;
            auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity);
            // Whatever is not a table goes back as a new row, which is why the old rows were
            // deleted first; otherwise each save would duplicate them.
            if (!tavolo || entity->GetType() != CDiagramTavolo::GetTypeString()) {
                if (!oggetti.IsOpen()) {
                    // This filter is meant to match no rows: the set is opened just to append.
                    oggetti.m_strFilter = QStringLiteral("(ID_SALA = -1) ");
                    oggetti.Open(CRecordset::snapshot);
                }
                oggetti.AddNew();
                oggetti.m_ID_SALA = m_lSala;
                oggetti.m_PARAMETRI = entity->GetString();
                oggetti.Update();
                continue;
            }
            tavoli.m_strFilter = QStringLiteral("(ID_SALA = ?) AND (NUMERO = ?)");
            tavoli.setFilterParams({qlonglong(tavolo->GetSala()), qlonglong(tavolo->GetTavolo())});
            // One recordset serves all tables: the first pass opens it, later ones rerun the query
            // with the new parameters.
            if (!tavoli.IsOpen())
                tavoli.Open(CRecordset::snapshot);
            else
                tavoli.Requery();
            if (tavoli.IsEOF())
                continue; // a table without its row is not added here
            tavoli.Edit();
            tavoli.m_PARAMETRI = tavolo->GetString();
            tavoli.Update();
        }
        if (tavoli.IsOpen())
            tavoli.Close();
        return true;
    });
}

// The row goes first, so if the database refuses, the exception leaves the plan unchanged. A row
// already gone is no error, and the table still leaves the plan.
void CModelloSala::EliminaTavolo(CDiagramTavolo* tavolo) {
    const long numero = tavolo->GetTavolo();
    CTavoloSet tavoli(m_pDatabase);
    tavoli.m_strFilter = QStringLiteral(" (ID_SALA = ?) AND (NUMERO = ?) ");
    tavoli.setFilterParams({qlonglong(m_lSala), qlonglong(numero)});
    tavoli.Open(CRecordset::snapshot);
    if (!tavoli.IsEOF())
        tavoli.Delete();
    tavoli.Close();
    m_indice.remove(numero);
    Rimuovi(tavolo);
}

void CModelloSala::ChiudiComanda(long comanda) {
    // the ticket ends with its table: a ticket left open would come back on the plan
    m_pDatabase->ExecuteSQL(QStringLiteral("{call P_COMANDA_CHIUDI(?, 1)}"), {qlonglong(comanda)});
}
