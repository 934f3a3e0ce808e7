#pragma once

namespace simnet {

class ClassCatalog;

// The classes the consoles use: keys and superclasses, then each class's methods.
void registerBuiltinClasses(ClassCatalog& catalog);

void registerServiceMethods(ClassCatalog& catalog);
void registerOperatingSystemMethods(ClassCatalog& catalog);
void registerProcessMethods(ClassCatalog& catalog);
void registerShareMethods(ClassCatalog& catalog);
void registerRegistryMethods(ClassCatalog& catalog);

} // namespace simnet
