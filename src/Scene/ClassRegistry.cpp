/*
 * Defines the two class registry operations the header declares.
 */
#include "Scene/ClassRegistry.hpp"

void ResetObjectClasses() {}

void AppendGlobalClasses(const HashMD5 &) {}
