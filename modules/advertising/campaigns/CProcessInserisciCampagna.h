#pragma once
// Creates a flyer campaign in its form: an empty one with a subject preset, or a copy of an
// existing campaign (its id set before Run). The form's save does all the writing; after a
// successful Run the new campaign's id and the subject chosen in the form.
#include "dblib/CProcessClass.h"

#include <QString>

class CProcessInserisciCampagna : public CProcessClass {
public:
    CProcessInserisciCampagna(QWidget* parent, CDatabase* database) : CProcessClass(parent, database) {}
    CProcessInserisciCampagna(const CProcessInserisciCampagna& other) = default;
    CProcessInserisciCampagna& operator=(const CProcessInserisciCampagna& other) = default;

    void SetIdSoggetto(const long& id) { m_lIdSoggetto = id; }
    long GetIdSoggetto() const { return m_lIdSoggetto; }
    void SetDescSoggetto(const QString& text) { m_strDescSoggetto = text; }
    // Before Run the campaign to copy (-1: an empty one); after a successful Run the new one.
    void SetIdCampagna(const long& id) { m_lIdCampagna = id; }
    long GetIdCampagna() const { return m_lIdCampagna; }

    // True when the form stored a campaign; false leaves the process as it was.
    bool Run() override;

private:
    QString m_strDescSoggetto;
    long m_lIdSoggetto = -1;
    long m_lIdCampagna = -1;
};
