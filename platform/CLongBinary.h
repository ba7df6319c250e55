#pragma once
// A long binary column value (BLOB): the bytes and their length.
#include <QByteArray>

class CLongBinary {
public:
    QByteArray m_data;
    qsizetype m_dwDataLength = 0;

    void SetData(const QByteArray& data) {
        m_data = data;
        m_dwDataLength = data.size();
    }
};
