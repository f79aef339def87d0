void f(List<int> xs) {
for (var i = 0; i < xs.length; i++) {
print(xs[i]);
}
for (final x in xs) {
print(x);
}
}
