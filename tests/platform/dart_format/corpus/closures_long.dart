void f(List<int> numbers) {
var result = numbers.map((number) => number * number + 1).where((value) => value.isEven).toList();
}
