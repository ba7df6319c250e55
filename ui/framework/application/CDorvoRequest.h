#pragma once
// A command for the main program's dispatcher: a section (1 to 17), an operation (one
// numbering across the sections) and up to three arguments. A command tree's item carries
// one; firing the item posts a copy to the application's request receiver (see
// CDorvoRequestEvent), which carries it out. A request whose section or operation is 0 is
// never posted.
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QMetaType>
#include <QString>

class CDorvoRequest : public CObject {
public:
    // The values the framework itself uses; the dispatcher knows the others.
    enum eSection : int { eSectionNone = 0, eSectionStampe = 13, eSectionTrasferimenti = 15 };
    enum eOperation : int { eOperationNone = 0, eOperationStampaReport = 54, eOperationTrasferimento = 149 };

    CDorvoRequest(eSection section = eSectionNone, eOperation operation = eOperationNone, DWORD info = 0,
                  DWORD info2 = 0, const QString& strInfo = QString());
    CDorvoRequest(const CDorvoRequest& other);
    CDorvoRequest& operator=(const CDorvoRequest& other);
    ~CDorvoRequest() override;

    eSection GetSection() const { return m_eSection; }
    eOperation GetOperation() const { return m_eOperation; }
    DWORD GetInfo() const { return m_dwInfo; }
    DWORD GetInfo2() const { return m_dwInfo2; }
    const QString& GetStrInfo() const { return m_strInfo; }

    bool operator==(const CDorvoRequest& other) const;

private:
    eSection m_eSection;
    eOperation m_eOperation;
    DWORD m_dwInfo;
    DWORD m_dwInfo2;
    QString m_strInfo;
};

Q_DECLARE_METATYPE(CDorvoRequest)
