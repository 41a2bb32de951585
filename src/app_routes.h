#pragma once

class RouteTable;

// Fills the route table with every feature's screens: the one place that calls each
// feature's register...Routes function. A feature that builds a screen adds its call
// here; routes without a screen open their placeholder. Runs again from scratch on
// every call (the registry's init calls it; tests may too).
void registerAppRoutes(RouteTable &table);
void registerAppRoutes();
