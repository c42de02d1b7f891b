#pragma once
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// How often the caller's `aguarda` runs while the worker works: a window repainted and its
// "Cancelar" seen well within the tenth of a second a user notices.
inline constexpr std::chrono::milliseconds kIntervaloAguarda{20};

// Runs `trabalho` on a worker thread and `aguarda` on this one about every
// kIntervaloAguarda until it ends. The worker's exception is rethrown here; one from
// `aguarda` is too, once the worker has ended (it is never left running behind).
void ExecutaAguardando(const std::function<void()> &trabalho, const std::function<void()> &aguarda);

// The same for a function with a result, which is returned.
template <typename Funcao>
auto ExecutaAguardando(Funcao &&funcao, const std::function<void()> &aguarda)
    -> std::enable_if_t<!std::is_void_v<std::invoke_result_t<Funcao &>>, std::invoke_result_t<Funcao &>>
{
    std::optional<std::invoke_result_t<Funcao &>> resultado;
    ExecutaAguardando(std::function<void()>([&] { resultado.emplace(funcao()); }), aguarda);
    return std::move(*resultado);
}
