/*
 * Keeps one global copy of the actions, which each SetLibraryActions call replaces whole.
 */
#include "library/library_actions.h"

namespace {

LibraryActions g_actions;

}  // namespace

void SetLibraryActions(const LibraryActions& actions) {
    g_actions = actions;
}

const LibraryActions& GetLibraryActions() {
    return g_actions;
}
