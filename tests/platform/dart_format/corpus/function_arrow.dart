int add(int a, int b) => a + b;
String greet(String name) => 'Hello, $name!';
