void f(String name, int n) {
print('Hello ${name.toUpperCase()} you have ${n+1} items');
}
