#pragma once
// The container windows' ways in: the shell's lists of containers and container causals, and
// the causal list the warehouse causal's containers page opens by action, the line editor
// of the containers cart.
namespace ContainerWindows {
void Registra();
void Rimuovi();
} // namespace ContainerWindows
