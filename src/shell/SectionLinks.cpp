/*
 * Holds the SectionLinks pointer that SetSectionLinks stores, without owning it.
 */
#include "shell/SectionLinks.h"

namespace {
SectionLinks *g_links = nullptr;
}

SectionLinks *Links()
{
    return g_links;
}

void SetSectionLinks(SectionLinks *links)
{
    g_links = links;
}
