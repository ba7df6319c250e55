#pragma once
// The container windows' ways in: the shell's lists of containers, container causals and
// movements (76, 146, 107), the new-movement request (17/155), the causal list the warehouse
// causal's containers page opens by action, the line editor of the containers cart and the
// carts' order residue picker.
namespace ContainerWindows {
void Registra();
void Rimuovi();
} // namespace ContainerWindows
