#pragma once
// The entity resolver of every XML file the program reads: nothing the file names is read
// (every DTD, external entity or schema it asks for is an empty text), and the request is
// noted so that the file can be refused.
#include <QString>
#include <xercesc/util/XMLEntityResolver.hpp>

class CRefusingEntityResolver : public xercesc::XMLEntityResolver {
public:
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override;

    bool WasRequested() const { return m_bRequested; }
    // The system (else public) identifier of the first request.
    const QString& Requested() const { return m_strRequested; }

    // One pass over a file's markup before the XML library sees it: a document type (which
    // could declare entities) and nesting deeper than `maxDepth` are found before anything is
    // expanded or built. Comments, CDATA sections, processing instructions and quoted
    // attribute values are skipped. `bytes` are the file as read: a UTF-16 byte-order mark
    // reads it as UTF-16, any other ASCII-compatible encoding keeps its markup characters
    // read as Latin-1. Empty when the markup is acceptable, else the reason, which names the
    // file by `noun` ("modello", "driver").
    static QString CheckMarkup(const QByteArray& bytes, int maxDepth, const QString& noun);

private:
    bool m_bRequested = false;
    QString m_strRequested;
};
