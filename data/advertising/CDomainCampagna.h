#pragma once
// A flyer campaign: its description, subject, commercial name and dates; the zones it covers,
// each with the collaborator who distributes there and the day; and its itineraries, each with
// its number, departure day and time, team leader, departure street, state and the zones it
// walks in order. It loads itself from CAMPAGNA, CAMPAGNA_COLLABORATORE_ZONA, ITINERARIO and
// ITINERARIO_ZONA and stores the four all or nothing. Keys below 1 are written NULL and read
// back as -1; a day or time that is not valid is written NULL and read back null. Database
// errors reach the caller as CDBException.
#include "dblib/CDomainClass.h"
#include "platform/COleDateTime.h"
#include <QList>
#include <QString>
#include <QVariant>

class CDomainCampagna : public CDomainClass {
public:
    // A zone of the campaign: its collaborator and the day (the day only).
    struct SZona {
        long idZona = -1;
        long idCollaboratore = -1;
        COleDateTime data;
    };
    // A zone of an itinerary, at its position.
    struct SZonaItinerario {
        long posizione = 0;
        long idZona = -1;
        long idVia = -1;
        bool completata = false;
        QString note;
    };
    // An itinerary: the departure day (the day only) and time, the state (1 completed).
    struct SItinerario {
        long numero = 0;
        COleDateTime data;
        COleDateTime ora;
        long idCaposquadra = -1;
        QString recapito;
        long idVia = -1;
        int stato = 0;
        QList<SZonaItinerario> zone;
    };

    explicit CDomainCampagna(CDatabase* database = nullptr);
    CDomainCampagna(const CDomainCampagna& other) = default;
    CDomainCampagna& operator=(const CDomainCampagna& other) = default;
    ~CDomainCampagna() override;

    // The null date; a day read (the day only) and a date and time read, null when the
    // column is NULL or not a date.
    static COleDateTime Nessuna();
    static COleDateTime Giorno(const QVariant& value);
    static COleDateTime Istante(const QVariant& value);

    // Reads campaign ID with its zones (by zone) and itineraries (by number, their zones by
    // position); false when there is no such campaign.
    bool DB_Load() override;

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& text) { m_DESCRIZIONE = text; }
    long Get_ID_SOGGETTO() const { return m_ID_SOGGETTO; }
    void Set_ID_SOGGETTO(long id) { m_ID_SOGGETTO = id; }
    const QString& Get_INFO1() const { return m_INFO1; }
    void Set_INFO1(const QString& text) { m_INFO1 = text; }
    const COleDateTime& Get_DATA_INIZIO() const { return m_DATA_INIZIO; }
    void Set_DATA_INIZIO(const COleDateTime& day) { m_DATA_INIZIO = day; }
    const COleDateTime& Get_DATA_FINE() const { return m_DATA_FINE; }
    void Set_DATA_FINE(const COleDateTime& day) { m_DATA_FINE = day; }
    const QList<SZona>& Get_ZONE() const { return m_zone; }
    void Set_ZONE(const QList<SZona>& zone) { m_zone = zone; }
    const QList<SItinerario>& Get_ITINERARI() const { return m_itinerari; }
    void Set_ITINERARI(const QList<SItinerario>& itinerari) { m_itinerari = itinerari; }

    // Inside the caller's transaction or one of its own: the campaign's zone marked completed
    // or not; false, nothing written, when the zone is no longer the campaign's.
    bool ScriviZonaCompletata(long idZona, bool completa);
    // The notes of a street of a zone in the campaign's distribution, in one statement: the
    // street's row goes when both are empty, else is written whole.
    void ScriviNoteVia(long idZona, long idVia, const QString& note1, const QString& note2);

protected:
    // Adds (under a new key from GET_ID_CAMPAGNA, given back when the store fails) or edits
    // the campaign with its zones (a zone stored already keeps its completed flag, a new one
    // starts not completed, one no longer held goes) and its itineraries (written anew, each
    // under a new key from GET_ID_ITINERARIO), all or nothing. False, with nothing written,
    // when the campaign to edit has gone. Deletes the campaign, its rows going with it by the
    // schema's cascades: false when it has gone. Database errors go through.
    bool DB_Update(EDB_Operation operation) override;

private:
    void ScriviZone();
    void ScriviItinerari(bool nuova);

    long m_ID = -1;
    QString m_DESCRIZIONE;
    long m_ID_SOGGETTO = -1;
    QString m_INFO1;
    COleDateTime m_DATA_INIZIO;
    COleDateTime m_DATA_FINE;
    QList<SZona> m_zone;
    QList<SItinerario> m_itinerari;
};
