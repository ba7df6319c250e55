#pragma once
// A zone as one itinerary holds it: its place in the itinerary (from 1), the street the
// squad starts from there (-1 none), a note; completed means completed in this itinerary.
#include "advertising/campaigns/CZonaItinerario.h"

class CZonaItinerarioAssegnata : public CZonaItinerario {
public:
    CZonaItinerarioAssegnata() = default;
    CZonaItinerarioAssegnata(const CZonaItinerarioAssegnata&) = default;
    CZonaItinerarioAssegnata& operator=(const CZonaItinerarioAssegnata&) = default;
    ~CZonaItinerarioAssegnata() override = default;

    long m_lPosizione = 0;
    long m_lIdVia = -1;
    QString m_strVia;
    QString m_strNote;
};
