#pragma once

#include <QIODevice>

#include <algorithm>
#include <cstring>

// A device over fixed bytes that fails (as a bad disk would) once `failAt` bytes have been
// read or written. For tests of error paths that a real file cannot easily produce.
class FaultyDevice : public QIODevice {
public:
    FaultyDevice(QByteArray data, qint64 failAt) : m_data(std::move(data)), m_failAt(failAt) {}
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    const QByteArray& written() const { return m_written; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 at = pos();
        if (at >= m_failAt)
            return -1;
        const qint64 n = std::min({max, m_failAt - at, qint64(m_data.size()) - at});
        if (n <= 0)
            return 0;
        std::memcpy(out, m_data.constData() + at, size_t(n));
        return n;
    }
    qint64 writeData(const char* in, qint64 len) override {
        if (m_written.size() >= m_failAt)
            return -1;
        const qint64 n = std::min(len, m_failAt - m_written.size());
        m_written.append(in, n);
        return n;
    }

private:
    QByteArray m_data;
    QByteArray m_written;
    qint64 m_failAt;
};
