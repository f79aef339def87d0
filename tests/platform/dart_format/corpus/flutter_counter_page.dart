import 'package:flutter/material.dart';

class CounterPage extends StatefulWidget {
  const CounterPage({Key? key, required this.title}) : super(key: key);
  final String title;
  @override
  State<CounterPage> createState() => _CounterPageState();
}

class _CounterPageState extends State<CounterPage> {
  int _counter = 0;
  final List<String> _items = <String>[];

  void _increment() {
    setState(() {
      _counter++;
      _items.add('Item number $_counter with a fairly long description ${_counter * 2}');
    });
  }

  Future<void> _load() async {
    final response = await http.get(Uri.parse('https://example.com/api/items?page=$_counter&size=20'));
    if (response.statusCode == 200 && response.body.isNotEmpty) {
      final data = jsonDecode(response.body) as Map<String, dynamic>;
      _items.addAll((data['items'] as List).map((e) => e.toString()));
    } else {
      throw Exception('Failed to load items: ${response.statusCode} ${response.reasonPhrase}');
    }
  }

  @override
  Widget build(BuildContext context) {
    return Scaffold(
      appBar: AppBar(title: Text(widget.title)),
      body: Center(
        child: Column(
          mainAxisAlignment: MainAxisAlignment.center,
          children: <Widget>[
            const Text('You have pushed the button this many times:'),
            Text('$_counter', style: Theme.of(context).textTheme.headline4),
            ElevatedButton(onPressed: _load, child: const Text('Load')),
            Expanded(child: ListView.builder(itemCount: _items.length, itemBuilder: (context, index) => ListTile(title: Text(_items[index])))),
          ],
        ),
      ),
      floatingActionButton: FloatingActionButton(onPressed: _increment, tooltip: 'Increment', child: const Icon(Icons.add)),
    );
  }
}
