#pragma once

#include <QString>
#include <dlfcn.h>

// A shared library loaded when it is first needed, so that a run that never uses it (a batch
// export on the local register) does not load it, and what it brings, at start. Kept for the
// process once loaded.
class LoadedLibrary
{
public:
    explicit LoadedLibrary(const char *soname)
        : m_soname(QString::fromLatin1(soname)), m_handle(::dlopen(soname, RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_handle)
            m_error = QString::fromLocal8Bit(::dlerror());
    }
    // Sets `function` to the library's `name`; a function missing makes error() say so.
    template <typename Function> void get(Function &function, const char *name)
    {
        function = m_handle ? reinterpret_cast<Function>(::dlsym(m_handle, name)) : nullptr;
        if (!function && m_error.isEmpty())
            m_error = QStringLiteral("%1 lacks %2").arg(m_soname, QString::fromLatin1(name));
    }
    // Why the library or one of its functions cannot be used; empty when all can.
    QString error() const { return m_error; }

private:
    QString m_soname;
    void *m_handle;
    QString m_error;
};
