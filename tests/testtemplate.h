#pragma once

#include "model/template.h"

// A new template as the program makes one: the defaults and the master head.
inline Template newTemplate()
{
    Template doc;
    doc.heads.append(doc.newHead());
    return doc;
}
